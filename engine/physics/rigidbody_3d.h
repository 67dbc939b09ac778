#pragma once
// Marks an object as a moving body for the 3D collision layer: trigger messages need one on
// either side of a pair. There is no simulation; code moves the Transform.
#include "engine/core/component.h"

namespace engine {

class Rigidbody : public Behaviour {
  KL_COMPONENT(Rigidbody, Behaviour)
 public:
  bool isKinematic = true;
  bool useGravity = false;  // kept for content; nothing falls
  static void Reflect(Reflector<Rigidbody>& r);
};

}  // namespace engine
