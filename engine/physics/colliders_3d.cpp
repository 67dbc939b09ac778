/*
 * Supplies the ray tests of the 3D shapes and the world volumes of boxes and spheres. Box, mesh
 * and plane answer in object space through RaycastLocal, and the base Raycast applies the distance
 * limit and converts the hit to world space. The sphere overrides Raycast and works on its world
 * volume instead. Mesh and plane keep the base GetVolume, so they take no part in trigger
 * overlaps.
 */
#include "engine/physics/colliders_3d.h"

#include <algorithm>
#include <cmath>

#include "engine/content/serialize.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_3d.h"

namespace engine {

// Box: slabs in object space. A ray starting inside does not hit it.

bool BoxCollider::RaycastLocal(Vector3 o, Vector3 d, float& t, Vector3& normal) const {
  Vector3 h = glm::abs(size) * 0.5f;
  Vector3 lo = center - h, hi = center + h;
  // The part of the ray inside all slabs seen so far. For a unit box at the origin and a ray from
  // z = -3 along +z, the z slab gives 2.5 to 3.5, so the hit is at t = 2.5 with normal (0, 0, -1).
  float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this slab never crosses its faces: it misses if it starts outside, and
    // otherwise the slab sets no limit.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
    float s = -1;  // entering through the low face
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // A negative entry means the ray starts inside the box or the box lies behind it.
  if (axis < 0 || tmin < 0) return false;
  t = tmin;
  normal = Vector3(0);
  normal[axis] = sign;
  return true;
}

bool BoxCollider::GetVolume(Volume3D& out) const {
  Matrix4 m = transform()->localToWorldMatrix();
  out.sphere = false;
  out.center = Vector3(m * Vector4(center, 1));
  for (int i = 0; i < 3; ++i) {
    // Column i of the matrix is local axis i in world space, so its length carries the scale into
    // the half extent.
    Vector3 v = Vector3(m[i]) * (std::fabs(size[i]) * 0.5f);
    out.half[i] = glm::length(v);
    Vector3 unit(0);
    unit[i] = 1;
    // A flat side has no direction of its own, and dividing by its zero length would give NaN.
    out.axes[i] = out.half[i] > 0 ? v / out.half[i] : unit;
  }
  return true;
}

// Sphere: in world space so that it stays round under any scale.

bool SphereCollider::GetVolume(Volume3D& out) const {
  Vector3 s = glm::abs(transform()->lossyScale());
  out.sphere = true;
  out.center = transform()->TransformPoint(center);
  // A radius of 0.5 under scale (1, 3, 2) becomes 1.5.
  out.half = Vector3(std::fabs(radius) * std::max({s.x, s.y, s.z}));
  return true;
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  if (glm::length(ray.direction) < 1e-12f) return false;
  Volume3D v;
  GetVolume(v);
  Vector3 dir = glm::normalize(ray.direction);
  Vector3 oc = ray.origin - v.center;
  float r = v.half.x;
  float b = glm::dot(oc, dir);
  float c = glm::dot(oc, oc) - r * r;
  if (c <= 0) return false;  // starts inside
  float disc = b * b - c;
  if (disc < 0) return false;
  // The nearer root of t² + 2bt + c = 0. With radius 1 and the centre 5 units straight ahead, b =
  // -5, c = 24, disc = 1 and t = 4.
  float t = -b - std::sqrt(disc);
  if (t < 0 || t > maxDistance) return false;
  hit.collider = const_cast<SphereCollider*>(this);
  hit.distance = t;
  hit.point = ray.origin + dir * t;
  hit.normal = r > 0 ? (hit.point - v.center) / r : -dir;
  return true;
}

// The base declares this pure virtual, so it must exist, but the Raycast override does not use it.
bool SphereCollider::RaycastLocal(Vector3, Vector3, float&, Vector3&) const { return false; }

// Mesh: every triangle, both faces.

bool MeshCollider::RaycastLocal(Vector3 o, Vector3 d, float& t, Vector3& normal) const {
  bool found = false;
  // One or two leftover indices at the end are ignored.
  const size_t n = triangles.size() / 3;
  for (size_t k = 0; k < n; ++k) {
    int ia = triangles[3 * k], ib = triangles[3 * k + 1], ic = triangles[3 * k + 2];
    int count = static_cast<int>(vertices.size());
    if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) {
      Log::Error("MeshCollider: a triangle index is outside the vertex list; the triangle is skipped");
      continue;
    }
    Vector3 a = vertices[ia] + center, b = vertices[ib] + center, c = vertices[ic] + center;
    Vector3 e1 = b - a, e2 = c - a;
    Vector3 p = glm::cross(d, e2);
    float det = glm::dot(e1, p);
    // The ray runs parallel to the triangle, or the triangle has no area; dividing by det would
    // blow up.
    if (std::fabs(det) < 1e-12f) continue;
    float inv = 1.0f / det;
    Vector3 s = o - a;
    float u = glm::dot(s, p) * inv;
    // u and v are the hit's weights for corners b and c. The point is in the triangle when neither
    // is negative and their sum is at most 1.
    if (u < 0 || u > 1) continue;
    Vector3 q = glm::cross(s, e1);
    float v = glm::dot(d, q) * inv;
    if (v < 0 || u + v > 1) continue;
    float tt = glm::dot(e2, q) * inv;
    // The caller's t means nothing until a first hit is found, hence the check of found before
    // comparing.
    if (tt < 0 || (found && tt >= t)) continue;
    found = true;
    t = tt;
    normal = glm::cross(e1, e2);
    // Turned against the ray so that either face reports an outward normal. Its length is left as
    // it is, since the base Raycast normalizes it.
    if (glm::dot(normal, d) > 0) normal = -normal;
  }
  return found;
}

// Plane: y = center.y in object space.

bool PlaneCollider::RaycastLocal(Vector3 o, Vector3 d, float& t, Vector3& normal) const {
  if (std::fabs(d.y) < 1e-12f) return false;
  float tt = (center.y - o.y) / d.y;
  if (tt < 0) return false;
  Vector3 p = o + d * tt;
  // The size is two-dimensional: its y is the extent along object z.
  if (std::fabs(p.x - center.x) > std::fabs(size.x) * 0.5f || std::fabs(p.z - center.z) > std::fabs(size.y) * 0.5f)
    return false;
  t = tt;
  normal = Vector3(0, d.y > 0 ? -1.0f : 1.0f, 0);
  return true;
}

void BoxCollider::Reflect(Reflector<BoxCollider>& r) { r.Field("size", &BoxCollider::size); }
void SphereCollider::Reflect(Reflector<SphereCollider>& r) { r.Field("radius", &SphereCollider::radius); }
void MeshCollider::Reflect(Reflector<MeshCollider>& r) { r.Field("vertices", &MeshCollider::vertices).Field("triangles", &MeshCollider::triangles); }
void PlaneCollider::Reflect(Reflector<PlaneCollider>& r) { r.Field("size", &PlaneCollider::size); }

KL_REGISTER(BoxCollider)
KL_REGISTER(SphereCollider)
KL_REGISTER(MeshCollider)
KL_REGISTER(PlaneCollider)

}  // namespace engine
