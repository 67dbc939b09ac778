/*
 * Turns pointer events and interactability into one selection state, and that state into a tint on
 * the target graphic. The pointer handlers only record flags; currentState ranks them afresh on
 * each ApplyTint, so no stored state can go stale. Awake finds the graphic before the first tint
 * needs it.
 */
#include "engine/ui/selectable.h"

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

KL_REGISTER(Selectable)

void ColorBlock::Reflect(Reflector<ColorBlock>& r) {
  r.Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier);
}

void Selectable::Reflect(Reflector<Selectable>& r) {
  r.Field("targetGraphic", &Selectable::targetGraphic)
      .Field("colors", &Selectable::colors)
      .Field("interactable", &Selectable::interactable_);
  r.Method("set_interactable", &Selectable::setInteractable);
}

void Selectable::setInteractable(bool v) {
  interactable_ = v;
  ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject()); }

// The order of the tests is the priority: a control that is both hovered and pressed shows as
// pressed, and one that is not interactable shows as disabled whatever the pointer does.
SelectionState Selectable::currentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerEnter() {
  hovered_ = true;
  ApplyTint();
}
void Selectable::OnPointerExit() {
  hovered_ = false;
  ApplyTint();
}
void Selectable::OnPointerDown() {
  // A press that starts while the control is not interactable is ignored. Release has no such
  // test, so a press is still cleared if the control was switched off while held.
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}
void Selectable::OnPointerUp() {
  pressed_ = false;
  ApplyTint();
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
  // No exit or release is assumed to arrive while disabled; without this reset the control could
  // come back still highlighted or pressed.
  hovered_ = pressed_ = false;
  // A disabled component no longer drives the tint; leave the graphic in its normal colour.
  float m = colors.colorMultiplier;
  if (Graphic* g = targetGraphic.get()) g->SetTint(colors.normalColor * Color(m, m, m, m));
}

// Repeats the tint each frame because a change in a canvas group does not call setInteractable.
void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  Color c = colors.normalColor;
  switch (currentState()) {
    case SelectionState::Normal: break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  // The multiplier scales alpha as well as the colour channels: at 0.5, a normal alpha of 1 gives
  // a tint alpha of 0.5.
  float m = colors.colorMultiplier;
  g->SetTint(c * Color(m, m, m, m));
}

}  // namespace engine
