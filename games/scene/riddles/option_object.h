#pragma once
// A picture option of the riddle game, made at run time at one option position; a press tells
// the controller its id and where it stands.
#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"

namespace games::scene::riddles {

class RiddleGameController;

class OptionObject : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(OptionObject, engine::Behaviour)

 public:
  int ID = 0;

  void SetParent(RiddleGameController* parent);
  engine::SpriteRenderer* GetSpriteRenderer() const;
  void SetSprite(const engine::Ref<engine::Sprite>& sprite);
  // The box takes the picture's size, and is refreshed.
  void RecalculateBoxCollider();

  void Start() override;
  void OnMouseDown() override;

  static void Reflect(engine::Reflector<OptionObject>&) {}

 private:
  engine::Ref<RiddleGameController> _parent;
};

}  // namespace games::scene::riddles
