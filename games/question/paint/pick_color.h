#pragma once
// A brush of the palette: grows while hovered, and a press picks its colour, hands the child its
// own tilted paint cursor and shrinks the brush picked before.
#include <deque>
#include <memory>

#include "core/animation_tasks/sequent_task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"

namespace games::question {
class GameConstructor;
}

namespace games::question::paint {

class Paint;

class PickColor : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(PickColor, engine::Behaviour)

 public:
  bool scaled = false;
  engine::Ref<GameConstructor> lesson;  // its shown question's paint game is `ms`
  engine::Color color{0, 0, 0, 0};
  int id = 0;
  engine::Ref<engine::GameObject> _cursorGo;
  bool _inScaling = false;
  std::deque<std::unique_ptr<core::animation_tasks::ISequentTask>> _tasks;
  engine::Vector2 _scaledSize{1, 1};
  engine::Vector2 _normalSize{1, 1};

  // Builds the brush's paint cursor under `parentObject` and notes its two sizes.
  void StartFunc(engine::GameObject* parentObject);
  void OnMouseEnter() override;
  void OnMouseExit() override;
  void OnMouseDown() override;
  void Update() override;
  engine::Task<void> Method();
  // Grows to 1.3 times or back to the normal size at once.
  void ScaleNow(bool up);

  static void Reflect(engine::Reflector<PickColor>& r);

 private:
  Paint* ms() const;
  void Queue(bool up);
};

}  // namespace games::question::paint
