/*
 * Turns the settings of the box, circle, polygon and capsule colliders into the convex pieces and
 * circles that the physics world builds fixtures from. Setters only mark the shape dirty; the
 * pieces are made when BuildShapes is called. Polygon paths are first cleaned and put in
 * counter-clockwise order, then passed on whole or cut into triangles. Box and polygon colliders
 * can take their first shape from an installed provider when they wake.
 */
#include "engine/physics/colliders_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Twice the signed area of triangle abc, positive when c lies left of the line from a to b: (0,0),
// (1,0), (0,1) gives 1.
float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Sums the cross products of neighbouring points, wrapping at the end. A positive result means
// counter-clockwise order.
float SignedArea(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2& u = p[i];
    const Vector2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Looks for a right turn at each corner. Straight corners give 0 and pass.
bool IsConvexCcw(const std::vector<Vector2>& p) {
  for (size_t i = 0; i < p.size(); ++i)
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
  return true;
}

// Needs a, b, c in counter-clockwise order. Points on an edge count as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping: concave outlines become triangles Box2D accepts.
void AddPolygon(std::vector<Vector2> p, std::vector<Collider2D::LocalShape>& out) {
  // Repeated neighbours, and a last point that closes the path, would make edges of zero length.
  p.erase(std::unique(p.begin(), p.end()), p.end());
  while (p.size() > 1 && p.front() == p.back()) p.pop_back();
  if (p.size() < 3) return;
  // The convexity and ear tests below read a left turn as an outward corner, which holds only in
  // counter-clockwise order.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  if (p.size() <= 8 && IsConvexCcw(p)) {
    out.push_back({false, {}, 0, p});
    return;
  }
  size_t guard = p.size() * p.size();
  while (p.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0; i < p.size(); ++i) {
      size_t ia = (i + p.size() - 1) % p.size(), ic = (i + 1) % p.size();
      Vector2 a = p[ia], b = p[i], c = p[ic];
      // A reflex or straight corner cannot be an ear.
      if (Cross(a, b, c) <= 0) continue;
      bool inside = false;
      // Another vertex inside the triangle means that cutting here would cut across the outline.
      for (size_t j = 0; j < p.size() && !inside; ++j)
        if (j != ia && j != i && j != ic && InTriangle(p[j], a, b, c)) inside = true;
      if (inside) continue;
      out.push_back({false, {}, 0, {a, b, c}});
      // Only the tip b goes; a and c stay as neighbours. A concave outline of 5 points gives two
      // triangles in this loop and the last one after it.
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) {
      Log::Warning("PolygonCollider2D: a path crosses itself; part of it is left out");
      return;
    }
  }
  if (p.size() == 3) out.push_back({false, {}, 0, p});
}

void AddBox(Vector2 center, Vector2 size, std::vector<Collider2D::LocalShape>& out) {
  Vector2 h = glm::abs(size) * 0.5f;
  out.push_back({false, {}, 0,
                 {center + Vector2(-h.x, -h.y), center + Vector2(h.x, -h.y), center + Vector2(h.x, h.y),
                  center + Vector2(-h.x, h.y)}});
}

}  // namespace

// Box.

void BoxCollider2D::Awake() {
  // An exact 1 x 1 counts as unset, so a size deliberately set to that is replaced too when a
  // provider gives one.
  if (size_ == Vector2(1, 1) && sizeProvider) {
    if (auto s = sizeProvider(gameObject())) setSize(*s);
  }
}

void BoxCollider2D::BuildShapes(std::vector<LocalShape>& out) const { AddBox({0, 0}, size_, out); }

void BoxCollider2D::Reflect(Reflector<BoxCollider2D>& r) { r.Field("size", &BoxCollider2D::size_); }

// Circle.

void CircleCollider2D::BuildShapes(std::vector<LocalShape>& out) const {
  out.push_back({true, {0, 0}, std::fabs(radius_), {}});
}

void CircleCollider2D::Reflect(Reflector<CircleCollider2D>& r) { r.Field("radius", &CircleCollider2D::radius_); }

// Polygon.

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
  static const std::vector<Vector2> empty;
  if (index < 0 || index >= pathCount()) return empty;
  return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
  if (index < 0) {
    Log::Error("PolygonCollider2D.SetPath: negative path index");
    return;
  }
  // Paths created in between stay empty, and AddPolygon ignores them because they have fewer than
  // 3 points.
  if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
  paths_[static_cast<size_t>(index)] = std::move(points);
  MarkShapeDirty();
}

void PolygonCollider2D::setPathCount(int n) {
  paths_.resize(static_cast<size_t>(std::max(0, n)));
  MarkShapeDirty();
}

void PolygonCollider2D::Awake() {
  if (!paths_.empty()) return;
  if (outlineProvider) paths_ = outlineProvider(gameObject());
  // Without an outline the collider becomes a centred rectangle of the drawn size, or 1 x 1 if no
  // size is known.
  if (paths_.empty()) {
    Vector2 s{1, 1};
    if (BoxCollider2D::sizeProvider)
      if (auto p = BoxCollider2D::sizeProvider(gameObject())) s = *p;
    Vector2 h = s * 0.5f;
    paths_.push_back({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
  }
  MarkShapeDirty();
}

void PolygonCollider2D::BuildShapes(std::vector<LocalShape>& out) const {
  for (const auto& p : paths_) AddPolygon(p, out);
}

void PolygonCollider2D::Reflect(Reflector<PolygonCollider2D>& r) { r.Field("paths", &PolygonCollider2D::paths_); }

// Capsule: a box between two end circles along the capsule's direction.

void CapsuleCollider2D::BuildShapes(std::vector<LocalShape>& out) const {
  Vector2 s = glm::abs(size_);
  bool vertical = direction_ == CapsuleDirection2D::Vertical;
  float across = vertical ? s.x : s.y;
  float along = vertical ? s.y : s.x;
  float r = across * 0.5f;
  // Half the distance between the end circles' centres. The default 0.5 x 1 vertical capsule has r
  // = 0.25 and half = 0.25: circles at y = 0.25 and -0.25, joined by a 0.5 x 0.5 box.
  float half = std::max(0.0f, along * 0.5f - r);
  Vector2 axis = vertical ? Vector2(0, 1) : Vector2(1, 0);
  // A capsule no longer than it is wide becomes one circle: a vertical 2 x 1 gives radius 1.
  if (half <= 0) {
    out.push_back({true, {0, 0}, std::max(r, along * 0.5f), {}});
    return;
  }
  out.push_back({true, axis * half, r, {}});
  out.push_back({true, -axis * half, r, {}});
  AddBox({0, 0}, vertical ? Vector2(across, 2 * half) : Vector2(2 * half, across), out);
}

void CapsuleCollider2D::Reflect(Reflector<CapsuleCollider2D>& r) {
  r.Field("size", &CapsuleCollider2D::size_).Field("direction", &CapsuleCollider2D::direction_);
}

KL_REGISTER(BoxCollider2D)
KL_REGISTER(CircleCollider2D)
KL_REGISTER(PolygonCollider2D)
KL_REGISTER(CapsuleCollider2D)

}  // namespace engine
