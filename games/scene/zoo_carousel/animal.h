#pragma once
// An animal or the cage it belongs in (one class serves both); ids from 1. An animal released
// while touching the cage with its id is matched, once.
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "engine/physics/collision_listener_2d.h"
#include "engine/render/sprite_renderer.h"

namespace games::scene::zoo_carousel {

class Animal : public engine::Behaviour, public engine::IMouseMessages, public engine::ICollisionListener2D {
  KL_COMPONENT(Animal, engine::Behaviour)

 public:
  int _id = 1;
  engine::Ref<Animal> _collidedAnimal;
  bool matched = false;  // placed this level: it cannot score again

  int Id() const { return _id; }
  void SetSprite(const engine::Ref<engine::Sprite>& sprite);
  void FadeIn();
  // A new level: the animal can be dragged and matched again.
  void Reset();

  void Awake() override;
  void OnMouseDown() override { pressed_ = true; }
  void OnMouseUp() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;

  static void Reflect(engine::Reflector<Animal>& r);

 private:
  void SetPlayable(bool value);
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  bool pressed_ = false;
};

}  // namespace games::scene::zoo_carousel
