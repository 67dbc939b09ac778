#pragma once
// The mosaic's check button: a right mosaic ends the lesson and the button hides; a wrong one
// flashes the mosaic's hint (its last child) for 2 s, and a press while it shows does nothing.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace games::tasks {

class CheckTask : public engine::Behaviour {
  KL_COMPONENT(CheckTask, engine::Behaviour)

 public:
  bool _inTask = false;
  engine::Ref<engine::Button> _checkButton;

  void Awake() override;
  // The click: judged at once, the hint runs on.
  void Check();

  static void Reflect(engine::Reflector<CheckTask>&) {}
};

}  // namespace games::tasks
