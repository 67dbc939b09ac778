/*
 * Holds one waiting picture and judges the next tap against it. A match marks both as Paired and
 * checks whether the level is done; a miss stops the pulse and leaves nothing waiting.
 */
#include "games/tasks/toolkit/pair/task_pair.h"

namespace games::tasks {

KL_REGISTER(TaskPair)

void TaskPair::GatherItems(engine::GameObject* level) {
  // A picture still waiting in the previous level must not be compared with one of the new level.
  WaitPairing = {};
  _forCheck.clear();
  for (PairItem* item : level->GetComponentsInChildren<PairItem>(true)) _forCheck.emplace_back(item);
}

void TaskPair::Pressed(PairItem* item) {
  if (!item || item->Paired || LevelChanging()) return;
  PairItem* waiting = WaitPairing.get();
  if (!waiting) {
    WaitPairing = item;
    item->Pulsing(true);
    return;
  }
  WaitPairing = {};
  // Only the second picture's partner is read.
  if (item->PairingWith.get() == waiting && waiting != item) {
    waiting->Out();
    item->Out();
    // Set before CheckObjects, which reads these flags.
    waiting->Paired = item->Paired = true;
    CheckObjects();
  } else {
    // Tapping the waiting picture again also ends here and cancels the choice.
    waiting->Pulsing(false);
  }
}

void TaskPair::CheckObjects() {
  for (const auto& item : _forCheck)
    if (item && !item->Paired && item->PairingWith) return;
  LevelSolved();
}

}  // namespace games::tasks
