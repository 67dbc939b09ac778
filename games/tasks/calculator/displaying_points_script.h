#pragma once
// The calculator's result on the final scene: right answers and lesson points, written each
// time the panel is shown.
#include "core/localization/localized_string.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace games::tasks::calculator {

class DisplayingPointsScript : public engine::Behaviour {
  KL_COMPONENT(DisplayingPointsScript, engine::Behaviour)

 public:
  engine::Ref<engine::Text> scorePanel;
  int score_Counter = 0;
  int point_Counter = 0;
  core::localization::LocalizedString Scores;
  core::localization::LocalizedString Points;

  void OnEnable() override;

  static void Reflect(engine::Reflector<DisplayingPointsScript>& r);
};

}  // namespace games::tasks::calculator
