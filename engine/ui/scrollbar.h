/*
 * Holds a position and a handle size behind setters that keep the handle's anchors in step with
 * them. Direction, step count and handle are plain fields: changing one moves nothing until the
 * value next changes, the size is set or the component is enabled.
 */
#pragma once
// A scroll position 0..1 with a handle covering `size` of the track.
#include "engine/core/event.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_enum.h"

namespace engine {

enum class ScrollbarDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
KL_UI_ENUM_NAMES(ScrollbarDirection, {ScrollbarDirection::LeftToRight, "LeftToRight"},
                 {ScrollbarDirection::RightToLeft, "RightToLeft"}, {ScrollbarDirection::BottomToTop, "BottomToTop"},
                 {ScrollbarDirection::TopToBottom, "TopToBottom"})

class Scrollbar : public Selectable {
  KL_COMPONENT(Scrollbar, Selectable)

 public:
  Event<float> onValueChanged;
  Ref<RectTransform> handleRect;
  ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
  int numberOfSteps = 0;  // 0 continuous

  float value() const { return value_; }
  void setValue(float v) { Set(v, true); }
  // Moves the handle without running listeners, so code that mirrors a position into the bar does
  // not get its own change back as an event.
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void setSize(float s);

  void OnEnable() override;

  static void Reflect(Reflector<Scrollbar>& r);

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  float value_ = 0;
  float size_ = 0.2f;
};

}  // namespace engine
