#pragma once
// Turns its object about z for ever.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace games::tasks::additional {

class InfinityRotate : public engine::Behaviour {
  KL_COMPONENT(InfinityRotate, engine::Behaviour)

 public:
  float degreesPerSec = 1;
  engine::Vector3 _degree{};

  void Update() override;

  static void Reflect(engine::Reflector<InfinityRotate>& r);
};

}  // namespace games::tasks::additional
