/*
 * Declares three components that react to scene start or to the pointer by changing transparency.
 * Two of them cache their render component in Awake and then write only its alpha, leaving red,
 * green and blue alone. A missing image or sprite turns the alpha change into a no-op.
 */
#pragma once
// Small controls of task scenes: the intro-clip repeat button, the object that fades away as
// the scene starts, and the hover dimming of a scene button with a 2D collider.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event_handlers.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace frameworks::tasks {

// Dim at rest and opaque under the pointer, the reverse of ButtonEffect below.
class RepeatIntroAudioClip : public engine::Behaviour, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
  KL_COMPONENT(RepeatIntroAudioClip, engine::Behaviour)

 public:
  // Applied in Awake as well as on exit, so the button starts out dimmed.
  static constexpr float IdleAlpha = 0.75f;

  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Button> _introSoundButton;

  void Awake() override;
  void OnPointerEnter(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;

  static void Reflect(engine::Reflector<RepeatIntroAudioClip>&) {}

 private:
  void SetAlpha(float a);
};

class OnStartAnimation : public engine::Behaviour {
  KL_COMPONENT(OnStartAnimation, engine::Behaviour)

 public:
  void Awake() override;
  static void Reflect(engine::Reflector<OnStartAnimation>&) {}
};

// Uses mouse messages and a SpriteRenderer, where RepeatIntroAudioClip uses pointer events and a
// UI Image.
class ButtonEffect : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(ButtonEffect, engine::Behaviour)

 public:
  static constexpr float HoverAlpha = 0.75f;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;

  void Awake() override { _spriteRenderer = GetComponent<engine::SpriteRenderer>(); }
  void OnMouseEnter() override { SetAlpha(HoverAlpha); }
  void OnMouseExit() override { SetAlpha(1); }

  static void Reflect(engine::Reflector<ButtonEffect>&) {}

 private:
  void SetAlpha(float a) {
    if (_spriteRenderer) _spriteRenderer->color.a = a;
  }
};

}  // namespace frameworks::tasks
