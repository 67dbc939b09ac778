#pragma once
// The pipette that follows the pointer: its tip holds one paint, taken from a pot under it and
// poured into the bowl under it.
#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/physics/collision_listener_2d.h"
#include "engine/render/sprite_renderer.h"

namespace games::scene::colour_mixing {

class ColorObject;
class ColorMixPointer;

// The pipette's tip, made at run time: its colour is the paint held, transparent when empty.
class PipetteColor : public engine::Behaviour, public engine::ICollisionListener2D {
  KL_COMPONENT(PipetteColor, engine::Behaviour)

 public:
  void Initialize(ColorMixPointer* parent, const engine::Ref<engine::Sprite>& colorSprite);
  void SetColor(engine::Color color);
  engine::Color GetColor() const;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

  static void Reflect(engine::Reflector<PipetteColor>&) {}

 private:
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Ref<ColorMixPointer> _parent;
};

class ColorMixPointer : public engine::Behaviour {
  KL_COMPONENT(ColorMixPointer, engine::Behaviour)

 public:
  engine::Ref<engine::Sprite> sprite;       // the pipette
  engine::Ref<engine::Sprite> colorSprite;  // its tip
  engine::Ref<PipetteColor> pipetteColor;
  engine::Ref<ColorObject> chosenColorObject;
  bool inColorMixer = false;

  void Start() override;
  void SetPosition(engine::Vector3 position);
  void SetColorObject(ColorObject* colorObject);
  void SetInColorMixer(bool value) { inColorMixer = value; }

  static void Reflect(engine::Reflector<ColorMixPointer>& r);
};

}  // namespace games::scene::colour_mixing
