/*
 * Tints an option's frame in answer to mouse messages and to direct calls. Hovering changes only
 * the colour, while Paint and Clear also set isPainted_, which makes a chosen frame ignore the
 * pointer passing over it. A press runs the callback first and toggles afterwards.
 */
#include "games/question/options_navigator.h"

namespace games::question {

KL_REGISTER(OptionsNavigator)

void OptionsNavigator::Awake() {
  spriteRenderer_ = GetComponent<engine::SpriteRenderer>();
  boxCollider_ = GetComponent<engine::BoxCollider2D>();
  Tint(onIdleColor);
}

void OptionsNavigator::Tint(const engine::Color& c) {
  if (spriteRenderer_) spriteRenderer_->color = c;
}

void OptionsNavigator::OnMouseEnter() {
  if (!isPainted_) Hover();
}

void OptionsNavigator::OnMouseExit() {
  if (!isPainted_) Clear();
}

void OptionsNavigator::OnMouseDown() {
  if (isDisabled || (takesInput && !takesInput())) return;
  // The callback may destroy this component, so the reference is tested before a member is touched
  // again. Inside the callback isPainted() still gives the state before the press.
  engine::Ref<OptionsNavigator> self(this);
  if (onMouseDown) onMouseDown(this);
  if (!self) return;
  if (isPainted_) Clear();
  else Paint();
}

void OptionsNavigator::Hover() { Tint(onHoverColor); }

void OptionsNavigator::Paint() {
  Tint(onChooseColor);
  isPainted_ = true;
}

void OptionsNavigator::Clear() {
  Tint(onIdleColor);
  isPainted_ = false;
}

// Changes only the tint: a chosen frame stays chosen and keeps this colour while the pointer
// passes.
void OptionsNavigator::Incorrect() { Tint(onIncorrectColor); }

void OptionsNavigator::SetSize(float x, float y) {
  if (spriteRenderer_) {
    spriteRenderer_->drawMode = engine::SpriteDrawMode::Sliced;
    spriteRenderer_->setSize({x, y});
  }
  if (boxCollider_) boxCollider_->setSize({x, y});
}

void OptionsNavigator::Reflect(engine::Reflector<OptionsNavigator>& r) {
  r.Field("onHoverColor", &OptionsNavigator::onHoverColor)
      .Field("onChooseColor", &OptionsNavigator::onChooseColor)
      .Field("onIdleColor", &OptionsNavigator::onIdleColor)
      .Field("onIncorrectColor", &OptionsNavigator::onIncorrectColor);
}

}  // namespace games::question
