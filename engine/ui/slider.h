/*
 * Offers the same value in two scales, its own units and a 0 to 1 fraction of the range, both set
 * through one private path. Limits and rounding are private because changing them can change the
 * value, which then notifies listeners.
 */
#pragma once
// A value between min and max; the fill and handle rects follow it.
#include "engine/core/event.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable {
  KL_COMPONENT(Slider, Selectable)

 public:
  Event<float> onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void setMinValue(float v);
  void setMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void setWholeNumbers(bool v);

  float value() const { return value_; }
  void setValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  // Clamps t first, then raises the event like setValue. With limits 10 and 20, 0.25 sets 12.5, or
  // 13 with whole numbers on.
  void setNormalizedValue(float t);

  void OnEnable() override;

  static void Reflect(Reflector<Slider>& r);

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void UpdateVisuals();
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
};

}  // namespace engine
