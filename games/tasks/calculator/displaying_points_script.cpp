/*
 * Writes the two counters with their localized labels into the panel when the component is
 * enabled. Set the counters before that, as a later change shows only at the next enabling.
 */
#include "games/tasks/calculator/displaying_points_script.h"

#include <string>

namespace games::tasks::calculator {

KL_REGISTER(DisplayingPointsScript)

void DisplayingPointsScript::OnEnable() {
  if (!scorePanel) return;
  using core::localization::LocalizedStringExtensions::GetCurrentLocaleValue;
  // The colour tags close before each number, so only the label and its colon are tinted.
  scorePanel->setText("<color=#ceff1d>" + GetCurrentLocaleValue(Scores) + ": </color>" + std::to_string(score_Counter) +
                      "\n<color=#ceff1d>" + GetCurrentLocaleValue(Points) + ": </color>" +
                      std::to_string(point_Counter));
}

void DisplayingPointsScript::Reflect(engine::Reflector<DisplayingPointsScript>& r) {
  r.Field("scorePanel", &DisplayingPointsScript::scorePanel);
  r.Field("Scores", &DisplayingPointsScript::Scores);
  r.Field("Points", &DisplayingPointsScript::Points);
}

}  // namespace games::tasks::calculator
