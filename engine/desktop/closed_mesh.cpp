#include "engine/desktop/closed_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <unordered_map>

namespace engine::desktop {

namespace {

// A place by its bits: two corners are one place when their coordinates are equal.
struct Place {
  uint32_t bits[3];
  bool operator==(const Place& o) const { return std::equal(bits, bits + 3, o.bits); }
};
struct PlaceHash {
  size_t operator()(const Place& p) const {
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint32_t w : p.bits) h = (h ^ w) * 0x100000001b3ull;
    return size_t(h);
  }
};

}  // namespace

int ClosedWinding(const std::vector<Vector3>& corners) {
  const size_t tris = corners.size() / 3;
  if (tris < 4) return 0;  // nothing closed has fewer faces
  // Corners at the same place are one: meshes repeat them per face for flat normals.
  std::unordered_map<Place, uint32_t, PlaceHash> ids;
  std::vector<Vector3> places;
  std::vector<uint32_t> id(corners.size());
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vector3 p = corners[i] + Vector3(0.0f);  // -0 and +0 are one place
    Place key;
    std::memcpy(key.bits, &p, sizeof key.bits);
    const auto [at, fresh] = ids.try_emplace(key, uint32_t(places.size()));
    if (fresh) places.push_back(p);
    id[i] = at->second;
  }
  // Each edge of a closed, evenly turned surface runs once each way.
  std::unordered_map<uint64_t, int> edges;
  edges.reserve(tris * 3);
  std::vector<uint32_t> piece(places.size());
  std::iota(piece.begin(), piece.end(), 0u);
  auto root = [&piece](uint32_t a) {
    while (piece[a] != a) a = piece[a] = piece[piece[a]];
    return a;
  };
  for (size_t t = 0; t < tris; ++t) {
    const uint32_t v[3] = {id[t * 3], id[t * 3 + 1], id[t * 3 + 2]};
    if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) continue;  // a sphere's poles: no area, no edge
    for (int k = 0; k < 3; ++k) {
      const uint32_t a = v[k], b = v[(k + 1) % 3];
      if (++edges[uint64_t(a) << 32 | b] > 1) return 0;
      piece[root(a)] = root(b);
    }
  }
  for (const auto& [edge, n] : edges)
    if (!edges.count(edge << 32 | edge >> 32)) return 0;
  // The volume of each piece, by its faces' signed cones from the origin.
  std::unordered_map<uint32_t, double> volume;
  Vector3 lo(1e30f), hi(-1e30f);
  for (const Vector3& p : places) lo = glm::min(lo, p), hi = glm::max(hi, p);
  const Vector3 mid = (lo + hi) * 0.5f;
  for (size_t t = 0; t < tris; ++t) {
    const Vector3 a = corners[t * 3] - mid, b = corners[t * 3 + 1] - mid, c = corners[t * 3 + 2] - mid;
    volume[root(id[t * 3])] += double(glm::dot(a, glm::cross(b, c))) / 6.0;
  }
  const Vector3 size = hi - lo;
  const double extent = double(std::max({size.x, size.y, size.z}));
  const double least = 1e-6 * extent * extent * extent;
  int sign = 0;
  for (const auto& [p, v] : volume) {
    if (std::abs(v) <= least) return 0;  // flat: both sides show
    const int s = v > 0 ? 1 : -1;
    if (sign && s != sign) return 0;
    sign = s;
  }
  return sign;
}

}  // namespace engine::desktop
