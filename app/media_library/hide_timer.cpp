/*
 * Counts down in Update and hides the child objects at zero; the pointer events only set the flags
 * and the time that Update works from.
 */
#include "app/media_library/hide_timer.h"

#include "engine/time/time.h"

namespace app::media_library {

KL_REGISTER(HideTimer)

void HideTimer::Awake() {
  // The countdown also runs from the start, since needToDisable begins as true.
  clamptime = static_cast<float>(timer);
  for (const auto& child : gameObject()->children()) Children.emplace_back(child.get());
}

void HideTimer::Show(bool shown) {
  for (const auto& c : Children)
    if (engine::GameObject* g = c.get()) g->SetActive(shown);
}

void HideTimer::Update() {
  if (!needToDisable) return;
  // With timer at 3, the children go once three seconds of frame time have passed since the
  // release or the last drag.
  clamptime -= static_cast<float>(engine::Time::deltaTime());
  if (clamptime <= 0 && active) {
    Show(false);
    active = false;
  }
}

void HideTimer::OnPointerDown(const engine::PointerEventData&) {
  if (secondTime) {
    // Zero time makes the next Update hide whatever is still shown.
    clamptime = 0;
    needToDisable = true;
    secondTime = false;
    return;
  }
  Show(true);
  active = true;
  clamptime = static_cast<float>(timer);
  // Holding the finger down stops the countdown until OnPointerUp.
  needToDisable = false;
  secondTime = true;
}

void HideTimer::OnPointerUp(const engine::PointerEventData&) { needToDisable = true; }

void HideTimer::OnDrag(const engine::PointerEventData&) { UpdateTime(); }

void HideTimer::UpdateTime() { clamptime = static_cast<float>(timer); }

void HideTimer::Reflect(engine::Reflector<HideTimer>& r) {
  r.Field("timer", &HideTimer::timer).Field("active", &HideTimer::active).Field("Children", &HideTimer::Children);
  r.Method("UpdateTime", &HideTimer::UpdateTime);
}

}  // namespace app::media_library
