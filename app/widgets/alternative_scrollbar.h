#pragma once
// Lights one of three indicators by the scrollbar's value (left, centre, right); all three hide
// when everything fits (handle size 1).
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"

namespace app::widgets {

class AlternativeScrollbar : public engine::Behaviour {
  KL_COMPONENT(AlternativeScrollbar, engine::Behaviour)

 public:
  engine::Ref<engine::Scrollbar> scrollbar;
  engine::Ref<engine::Image> TargetLeft, TargetCentre, TargetRight;
  engine::Color Act = engine::Color::white();
  engine::Color Unact{1, 1, 1, 0.4f};
  engine::Color hiden{1, 1, 1, 0};
  float leftState = 0.33f;
  float rightState = 0.66f;

  void Awake() override;
  void UpdateImage(float value);

  static void Reflect(engine::Reflector<AlternativeScrollbar>& r);
};

}  // namespace app::widgets
