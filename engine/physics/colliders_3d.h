#pragma once
// The 3D collider shapes.
#include <vector>

#include "engine/physics/collider_3d.h"

namespace engine {

class BoxCollider : public Collider {
  KL_COMPONENT(BoxCollider, Collider)
 public:
  Vector3 size{1, 1, 1};
  bool GetVolume(Volume3D& out) const override;
  static void Reflect(Reflector<BoxCollider>& r);

 protected:
  bool RaycastLocal(Vector3 origin, Vector3 dir, float& t, Vector3& normal) const override;
};

// Scaled by the largest axis of the object's scale, so it stays round.
class SphereCollider : public Collider {
  KL_COMPONENT(SphereCollider, Collider)
 public:
  float radius = 0.5f;
  bool GetVolume(Volume3D& out) const override;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  static void Reflect(Reflector<SphereCollider>& r);

 protected:
  bool RaycastLocal(Vector3 origin, Vector3 dir, float& t, Vector3& normal) const override;
};

// Triangles in object space; both faces are hit.
class MeshCollider : public Collider {
  KL_COMPONENT(MeshCollider, Collider)
 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three indices per triangle
  static void Reflect(Reflector<MeshCollider>& r);

 protected:
  bool RaycastLocal(Vector3 origin, Vector3 dir, float& t, Vector3& normal) const override;
};

// A flat rectangle in the object's XZ plane facing +Y (the built-in plane is 10 x 10); both
// faces are hit.
class PlaneCollider : public Collider {
  KL_COMPONENT(PlaneCollider, Collider)
 public:
  Vector2 size{10, 10};
  static void Reflect(Reflector<PlaneCollider>& r);

 protected:
  bool RaycastLocal(Vector3 origin, Vector3 dir, float& t, Vector3& normal) const override;
};

}  // namespace engine
