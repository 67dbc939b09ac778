/*
 * Keeps a value within two limits and shows it through the anchors of the fill and handle rects.
 * Every setter, including those for the limits, ends in Set, which clamps, stores, redraws and
 * then notifies, and does nothing when the clamped value is unchanged.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/content/serialize.h"

namespace engine {

KL_REGISTER(Slider)

void Slider::Reflect(Reflector<Slider>& r) {
  r.Field("minValue", &Slider::min_)
      .Field("maxValue", &Slider::max_)
      .Field("wholeNumbers", &Slider::whole_)
      .Field("value", &Slider::value_)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged);
  r.Method("set_value", &Slider::setValue);
}

float Slider::Clamp(float v) const {
  // The limits may be given in reverse: std::clamp needs low <= high, so they are sorted first.
  // With min 10 and max 0, 15 becomes 10.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  return whole_ ? std::round(v) : v;
}

void Slider::setMinValue(float v) {
  min_ = v;
  Set(value_, true);
}
void Slider::setMaxValue(float v) {
  max_ = v;
  Set(value_, true);
}
void Slider::setWholeNumbers(bool v) {
  whole_ = v;
  Set(value_, true);
}

void Slider::Set(float v, bool notify) {
  float c = Clamp(v);
  if (c == value_) return;
  value_ = c;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(c);
}

// Equal limits would divide by zero, so they count as 0. Reversed limits work too: min 10, max 0
// and value 7.5 give -2.5 / -10 = 0.25.
float Slider::normalizedValue() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Loading writes value_ directly, past Set, so it is brought into range here. No event is raised
  // for this correction.
  value_ = Clamp(value_);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (RectTransform* f = fillRect.get()) {
    f->anchorMin.x = 0;
    f->anchorMax.x = t;
  }
  if (RectTransform* h = handleRect.get()) {
    h->anchorMin.x = t;
    h->anchorMax.x = t;
  }
}

}  // namespace engine
