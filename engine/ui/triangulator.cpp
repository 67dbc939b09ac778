/*
 * Cuts a polygon into triangles by removing one corner at a time. The signed area decides the
 * winding, a list of remaining indices is walked counter-clockwise, and each corner that turns
 * left and holds no other vertex is cut off as a triangle. Results index the caller's points,
 * which are not changed.
 */
#include "engine/ui/triangulator.h"

#include "engine/core/log.h"

namespace engine {

float Triangulator::SignedArea(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vector2& u = p[i];
    const Vector2& v = p[(i + 1) % n];
    // Shoelace sum: the square (0,0), (2,0), (2,2), (0,2) adds up to 8, so its area is 4; listed
    // the other way round it is -4.
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

namespace {
// Twice the signed area of a, b, c: positive for a left turn at b, negative for a right turn, 0
// when the three are in line.
float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  // Counter-clockwise triangle; points on the edge count as inside so they block the ear.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

std::vector<int> Triangulator::Triangulate(const std::vector<Vector2>& pts) {
  std::vector<int> out;
  int n = int(pts.size());
  if (n < 3) return out;
  bool ccw = SignedArea(pts) >= 0;
  // Work counter-clockwise; flip each triangle back for clockwise input.
  std::vector<int> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[size_t(i)] = ccw ? i : n - 1 - i;
  size_t guard = 0;
  while (v.size() > 3) {
    bool clipped = false;
    size_t m = v.size();
    for (size_t i = 0; i < m; ++i) {
      int ia = v[(i + m - 1) % m], ib = v[i], ic = v[(i + 1) % m];
      Vector2 a = pts[size_t(ia)], b = pts[size_t(ib)], c = pts[size_t(ic)];
      float cr = Cross(a, b, c);
      if (cr <= 0) {
        if (cr == 0) {  // collinear vertex: drop it, it adds no area
          v.erase(v.begin() + long(i));
          clipped = true;
          break;
        }
        // A right turn is a reflex corner of the polygon, so the triangle across it would lie
        // outside.
        continue;
      }
      bool blocked = false;
      for (int j : v) {
        if (j == ia || j == ib || j == ic) continue;
        const Vector2& p = pts[size_t(j)];
        // A separate vertex at the same position as a corner would count as on the edge and block
        // the ear, so it is passed over.
        if (p == a || p == b || p == c) continue;
        if (InTriangle(p, a, b, c)) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      if (ccw) out.insert(out.end(), {ia, ib, ic});
      else out.insert(out.end(), {ic, ib, ia});
      v.erase(v.begin() + long(i));
      clipped = true;
      // The scan starts over after each removal, because m and the neighbours were taken from the
      // longer list. For a square this cuts 3, 0, 1 first and leaves 1, 2, 3 for the end.
      break;
    }
    if (!clipped || ++guard > size_t(n) * 2) {
      Log::Warningf("Triangulator: polygon of {} points is not simple; {} triangles made", n, out.size() / 3);
      return out;
    }
  }
  // The last three vertices need no ear test, but if they are in line they enclose nothing and are
  // left out.
  if (Cross(pts[size_t(v[0])], pts[size_t(v[1])], pts[size_t(v[2])]) != 0) {
    if (ccw) out.insert(out.end(), {v[0], v[1], v[2]});
    else out.insert(out.end(), {v[2], v[1], v[0]});
  }
  return out;
}

}  // namespace engine
