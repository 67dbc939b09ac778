#pragma once
// A socket of a drag-into-sockets level: the item sitting on it, if any.
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace games::tasks {

class ArrangeItem;

class ArrangePosition : public engine::Behaviour {
  KL_COMPONENT(ArrangePosition, engine::Behaviour)

 public:
  engine::Ref<ArrangeItem> ArrangedItem;

  static void Reflect(engine::Reflector<ArrangePosition>&) {}
};

}  // namespace games::tasks
