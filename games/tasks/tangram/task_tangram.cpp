#include "games/tasks/tangram/task_tangram.h"

namespace games::tasks::tangram {

KL_REGISTER(TaskTangram)

void TaskTangram::StartNextLevel() { LevelTask::StartNextLevel(); }

void TaskTangram::GatherItems(engine::GameObject* level) {
  levelSolved_ = false;
  _forCheck.clear();
  for (TangramPiece* piece : level->GetComponentsInChildren<TangramPiece>(true)) _forCheck.emplace_back(piece);
}

void TaskTangram::CheckTangramPieces() {
  if (levelSolved_) return;
  // Pieces a level builds after it opened (the calendar's cards) count as well.
  if (frameworks::tasks::LevelInTask* level = ActiveLevel()) GatherItems(level->gameObject());
  for (const auto& piece : _forCheck)
    if (piece && piece->requiredField && !piece->IsPaired) return;
  levelSolved_ = true;
  LevelSolved();
}

}  // namespace games::tasks::tangram
