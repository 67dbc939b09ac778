#pragma once
// An object of a selection level: a right one flashes green and stays found; a wrong one
// flashes red and fails the level.
#include <optional>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/utility/animate.h"

namespace games::tasks {

class TaskSelect;

class SelectItem : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(SelectItem, engine::Behaviour)

 public:
  bool childSetActive = false;
  bool setTopOnSelect = false;
  bool Required = false;
  bool Scaling = true;
  engine::Vector3 Moving{0, 0, 0};
  engine::Color Colorize = engine::Color::white();
  engine::Ref<engine::Sprite> ChangeSprite;
  engine::Ref<engine::GameObject> Activate;
  bool OnlyIfRequired = true;
  float ActivateDuration = 0;
  engine::Ref<SelectItem> SelectToo;
  bool Success = false;
  bool Fail = false;

  void Awake() override;
  void OnMouseDown() override;
  void Activates();
  void Selected();

  static void Reflect(engine::Reflector<SelectItem>& r);

 private:
  engine::Ref<TaskSelect> _taskSelect;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  std::optional<frameworks::utility::Animate> _anim;
};

}  // namespace games::tasks
