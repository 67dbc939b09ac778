#pragma once
// The clickable frame around a multiple-choice option: hover, chosen, idle and incorrect colours,
// and a press callback that runs before the frame toggles.
#include <functional>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/sprite_renderer.h"

namespace games::question {

class OptionsNavigator : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(OptionsNavigator, engine::Behaviour)

 public:
  engine::Color onHoverColor{1, 0.9f, 0.55f, 1};
  engine::Color onChooseColor{0.35f, 0.75f, 0.35f, 1};
  engine::Color onIdleColor = engine::Color::white();
  engine::Color onIncorrectColor{0.9f, 0.3f, 0.3f, 1};
  bool isDisabled = false;
  std::function<void(OptionsNavigator*)> onMouseDown;
  // False while the lesson changes questions: a press then chooses nothing.
  std::function<bool()> takesInput;

  bool isPainted() const { return isPainted_; }

  void Awake() override;
  void OnMouseEnter() override;
  void OnMouseExit() override;
  void OnMouseDown() override;

  void Hover();
  void Paint();
  void Clear();
  void Incorrect();
  void SetSize(float x, float y);
  void SetOnMuseDown(std::function<void(OptionsNavigator*)> action) { onMouseDown = std::move(action); }
  engine::Color GetOnIdleColor() const { return onIdleColor; }
  void SetOnHidleColor(engine::Color idleColor) { onIdleColor = idleColor; }

  static void Reflect(engine::Reflector<OptionsNavigator>& r);

 private:
  void Tint(const engine::Color& c);
  bool isPainted_ = false;
  engine::Ref<engine::SpriteRenderer> spriteRenderer_;
  engine::Ref<engine::BoxCollider2D> boxCollider_;
};

}  // namespace games::question
