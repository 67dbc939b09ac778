#pragma once
// The goal marker: pulses between full size and transparent and half size and opaque, and hides
// itself once the player is within two units.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace world::input_camera {

class pointcontroller : public engine::Behaviour {
  KL_COMPONENT(pointcontroller, engine::Behaviour)

 public:
  static constexpr float kArrivedDistance = 2;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Vector2 startScale{1, 1};
  float timer = 0.5f;
  float sign = -1;
  engine::Color spriteRendererColor = engine::Color::green();

  void Awake() override;
  void FixedUpdate() override;
  static void Reflect(engine::Reflector<pointcontroller>&) {}
};

}  // namespace world::input_camera
