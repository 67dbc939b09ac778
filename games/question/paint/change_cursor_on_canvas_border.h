#pragma once
// On the lesson canvas: over the user interface the system cursor shows and the paint cursor
// hides, and the other way round over the picture.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace games::question {
class GameConstructor;
}

namespace games::question::paint {

class ChangeCursorOnCanvasBorder : public engine::Behaviour {
  KL_COMPONENT(ChangeCursorOnCanvasBorder, engine::Behaviour)

 public:
  engine::Ref<GameConstructor> lesson;
  engine::Ref<engine::Transform> img;  // the "Border" image, when the canvas has one

  void StartFunc();
  void Update() override;

  static void Reflect(engine::Reflector<ChangeCursorOnCanvasBorder>&) {}
};

}  // namespace games::question::paint
