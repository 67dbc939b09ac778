#pragma once
// A picture of a tap-to-cycle level: each tap shows the next of its frames.
#include <optional>
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/utility/animate.h"

namespace games::tasks {

class TaskSwitch;

class SwitchItem : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(SwitchItem, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Sprite>> Frames;
  int RightFrame = 0;
  bool DefaultIsRight = false;
  engine::Vector3 Moving{0, 0, 0};  // slid by when the level is solved
  bool Success = false;

  void Awake() override;
  void OnMouseDown() override;
  void SetNextFrame();
  void CheckSuccess() { Success = _activeFrame == RightFrame; }
  void MoveUp();
  int activeFrame() const { return _activeFrame; }

  static void Reflect(engine::Reflector<SwitchItem>& r);

 private:
  engine::Ref<TaskSwitch> _taskSwitch;
  std::optional<frameworks::utility::Animate> _anim;
  engine::Ref<engine::SpriteRenderer> _render;
  int _activeFrame = -1;
  bool _startNextFrame = false;
};

}  // namespace games::tasks
