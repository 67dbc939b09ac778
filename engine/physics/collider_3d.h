#pragma once
// Base of the 3D colliders: raycast targets and trigger volumes placed by their Transform
// (rotation and scale included).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/ray.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;  // handle-guard: a query result, for the caller's call
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

// A world-space box or sphere, for overlap tests.
struct Volume3D {
  bool sphere = false;
  Vector3 center{0, 0, 0};
  Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit axes (boxes)
  Vector3 half{0, 0, 0};                                 // half extents; half.x is a sphere's radius
};

class Collider : public Behaviour {
  KL_COMPONENT(Collider, Behaviour)
 public:
  ~Collider() override;
  bool isTrigger = false;
  Vector3 center{0, 0, 0};

  Rigidbody* attachedRigidbody() const;
  // Nearest hit of a world ray within maxDistance.
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
  // The world volume for trigger overlaps; false for shapes that take no part (mesh, plane).
  virtual bool GetVolume(Volume3D& out) const;
  uint64_t serial() const { return serial_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Reflect(Reflector<Collider>& r);

 protected:
  Collider() = default;
  // Local-space ray (object space of the Transform, scale included); t along `dir` as given.
  virtual bool RaycastLocal(Vector3 origin, Vector3 dir, float& t, Vector3& normal) const = 0;

 private:
  friend class Physics;
  bool registered_ = false;
  uint64_t serial_ = 0;
};

}  // namespace engine
