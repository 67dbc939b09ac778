/*
 * Turns a scrollbar's value into the colours of three indicator images. Awake finds the scrollbar
 * and subscribes to it, and each value change then runs UpdateImage, which repaints all three
 * images from that value and the two thresholds.
 */
#include "app/widgets/alternative_scrollbar.h"

namespace app::widgets {

KL_REGISTER(AlternativeScrollbar)

void AlternativeScrollbar::Awake() {
  if (!scrollbar) scrollbar = GetComponent<engine::Scrollbar>();
  if (engine::Scrollbar* s = scrollbar.get()) {
    // The listener holds a Ref and tests it on each call, so a value change that arrives after
    // this component is gone does nothing.
    engine::Ref<AlternativeScrollbar> self(this);
    s->onValueChanged.AddListener([self](float v) {
      if (AlternativeScrollbar* me = self.get()) me->UpdateImage(v);
    });
  }
}

void AlternativeScrollbar::UpdateImage(float value) {
  engine::Scrollbar* s = scrollbar.get();
  auto paint = [](const engine::Ref<engine::Image>& img, const engine::Color& c) {
    if (engine::Image* i = img.get()) i->color = c;
  };
  if (s && s->size() == 1.0f) {
    paint(TargetLeft, hiden);
    paint(TargetCentre, hiden);
    paint(TargetRight, hiden);
    return;
  }
  // Each threshold belongs to the range above it: with 0.33 and 0.66, a value of 0.2 lights the
  // left, 0.33 the centre and 0.66 the right. Exactly one lights as long as leftState does not
  // exceed rightState.
  paint(TargetLeft, value < leftState ? Act : Unact);
  paint(TargetCentre, value >= leftState && value < rightState ? Act : Unact);
  paint(TargetRight, value >= rightState ? Act : Unact);
}

void AlternativeScrollbar::Reflect(engine::Reflector<AlternativeScrollbar>& r) {
  r.Field("scrollbar", &AlternativeScrollbar::scrollbar)
      .Field("TargetLeft", &AlternativeScrollbar::TargetLeft)
      .Field("TargetCentre", &AlternativeScrollbar::TargetCentre)
      .Field("TargetRight", &AlternativeScrollbar::TargetRight)
      .Field("Act", &AlternativeScrollbar::Act)
      .Field("Unact", &AlternativeScrollbar::Unact)
      .Field("leftState", &AlternativeScrollbar::leftState)
      .Field("rightState", &AlternativeScrollbar::rightState)
      .Method("UpdateImage", &AlternativeScrollbar::UpdateImage);
}

}  // namespace app::widgets
