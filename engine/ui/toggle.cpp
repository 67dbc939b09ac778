/*
 * Switches a toggle, shows or hides its checkmark through the renderer's alpha, and keeps a group
 * to one choice. Toggle::Set and ToggleGroup::NotifyToggleOn call each other: turning one on makes
 * the group turn the others off through their own Set.
 */
#include "engine/ui/toggle.h"

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_renderer.h"

namespace engine {

KL_REGISTER(Toggle)
KL_REGISTER(ToggleGroup)

void Toggle::Reflect(Reflector<Toggle>& r) {
  r.Field("isOn", &Toggle::isOn_)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group);
  r.Method("set_isOn", &Toggle::setIsOn);
}

void ToggleGroup::Reflect(Reflector<ToggleGroup>& r) { r.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

void Toggle::Set(bool v, bool notify) {
  if (v == isOn_) return;
  if (!v) {
    // In a group that forbids switching off, the last toggle on stays on.
    if (ToggleGroup* g = group.get(); g && !g->allowSwitchOff && isActiveAndEnabled()) {
      bool otherOn = false;
      for (Toggle* t : g->Members()) otherOn = otherOn || (t != this && t->isOn_);
      if (!otherOn) return;
    }
  }
  // Must be stored before the group is told: the others may switch off only if they find another
  // member on, and that is this one.
  isOn_ = v;
  if (Graphic* gr = graphic.get()) gr->canvasRenderer()->SetAlpha(v ? 1.0f : 0.0f);
  if (v)
    if (ToggleGroup* g = group.get()) g->NotifyToggleOn(this, notify);
  // Raised last, so when a toggle takes over in a group, the others report off before it reports
  // on.
  if (notify) onValueChanged.Invoke(v);
}

void Toggle::OnPointerClick() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // Clicking the one toggle that is on, in a group that forbids switching off, changes nothing,
  // since Set refuses it.
  setIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (Graphic* gr = graphic.get()) gr->canvasRenderer()->SetAlpha(isOn_ ? 1.0f : 0.0f);
}

std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> out;
  // The group stores no list; membership is read from each toggle's group field at every call, at
  // the cost of a search over all toggles.
  for (Toggle* t : GameObject::FindObjectsOfType<Toggle>(true))
    if (t->group.get() == this) out.push_back(t);
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  for (Toggle* t : Members()) {
    if (t == on || !t->isOn()) continue;
    if (notify) t->setIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
}

}  // namespace engine
