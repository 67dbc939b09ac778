/*
 * Clamps and snaps the scroll value, and shows it by moving the handle's anchors. Both value
 * setters go through Set, which stores the value and places the handle before raising the event,
 * so a listener already reads the new state. Loading writes the fields directly, so OnEnable
 * places the handle again.
 */
#include "engine/ui/scrollbar.h"

#include "engine/content/serialize.h"

#include <cmath>

namespace engine {

KL_REGISTER(Scrollbar)

void Scrollbar::Reflect(Reflector<Scrollbar>& r) {
  r.Field("value", &Scrollbar::value_)
      .Field("size", &Scrollbar::size_)
      .Field("numberOfSteps", &Scrollbar::numberOfSteps)
      .Field("direction", &Scrollbar::direction)
      .Field("handleRect", &Scrollbar::handleRect)
      .Field("onValueChanged", &Scrollbar::onValueChanged);
  r.Method("set_value", &Scrollbar::setValue);
}

void Scrollbar::Set(float v, bool notify) {
  v = std::clamp(v, 0.0f, 1.0f);
  // With 5 steps the stops are 0, 0.25, 0.5, 0.75 and 1, so 0.6 becomes round(2.4) / 4 = 0.5. A
  // single step would divide by zero, hence the test.
  if (numberOfSteps > 1) v = std::round(v * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Scrollbar::setSize(float s) {
  size_ = std::clamp(s, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect.get();
  if (!h) return;
  int axis = direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft ? 0 : 1;
  bool reverse = direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
  float t = reverse ? 1 - value_ : value_;
  // The handle travels over the part of the track its size leaves free. Right to left, value 0.25
  // and size 0.2 give t = 0.75, so it spans 0.6 to 0.8.
  float start = t * (1 - size_);
  h->anchorMin[axis] = start;
  h->anchorMax[axis] = start + size_;
}

}  // namespace engine
