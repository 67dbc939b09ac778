/*
 * Counts collected pieces against a total, shows the count and opens the exit once the total is
 * reached. Start sets the total and hides the exit, IncrementScore moves the count, and
 * TaskCompleted reports to the game queue.
 */
#include "games/tasks/maze/maze_game_controller.h"

#include "engine/core/log.h"
#include "frameworks/sequencers/game_manager.h"

namespace games::tasks::maze {

KL_REGISTER(MazeGameController)

void MazeGameController::Start() {
  // Counted once, so collectables removed later do not lower the total. Without a parent object
  // the serialized maxScore stays.
  if (CollectablesParentObject) maxScore = static_cast<int>(CollectablesParentObject->childCount());
  score = 0;
  if (ExitZone) ExitZone->SetActive(false);
  if (UIElements) UIElements->SetActive(true);
  if (DescriptionTextComponent && !DescriptionText.empty()) DescriptionTextComponent->setText(DescriptionText);
  UpdateScoreText();
}

void MazeGameController::UpdateScoreText() {
  if (ScoreText) ScoreText->setText(std::to_string(score) + " / " + std::to_string(maxScore));
}

void MazeGameController::IncrementScore() {
  // With 3 collectables, the third call shows "3 / 3" and activates the exit zone.
  ++score;
  UpdateScoreText();
  // At or past the total: a maze with no collectables opens on its first count, not never.
  if (score >= maxScore && ExitZone) ExitZone->SetActive(true);
}

void MazeGameController::TaskCompleted() {
  // The score is not tested here; CheckTaskComplete answers that. The UI is hidden even when there
  // is no queue.
  if (auto* queue = frameworks::sequencers::GameManager::GetInstance())
    queue->CurrentGameFinished(this);
  else
    engine::Log::Error("MazeGameController: no game queue to report to");
  if (UIElements) UIElements->SetActive(false);
}

void MazeGameController::Reflect(engine::Reflector<MazeGameController>& r) {
  r.Field("CollectablesParentObject", &MazeGameController::CollectablesParentObject);
  r.Field("ExitZone", &MazeGameController::ExitZone);
  r.Field("DescriptionTextComponent", &MazeGameController::DescriptionTextComponent);
  r.Field("ScoreText", &MazeGameController::ScoreText);
  r.Field("DescriptionText", &MazeGameController::DescriptionText);
  r.Field("UIElements", &MazeGameController::UIElements);
  r.Field("maxScore", &MazeGameController::maxScore);
}

}  // namespace games::tasks::maze
