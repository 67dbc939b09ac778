/*
 * Ties the check button to the mosaic in the scene. Each click looks the mosaic up anew, and a
 * wrong answer is first registered and then met with the hint.
 */
#include "games/tasks/paint/check_task.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "games/tasks/paint/full_score_end.h"
#include "games/tasks/paint/task_mosaic.h"

namespace games::tasks {

KL_REGISTER(CheckTask)

void CheckTask::Awake() {
  _checkButton = GetComponent<engine::Button>();
  if (!_checkButton) {
    engine::Log::Error("CheckTask: " + gameObject()->name() + " has no button");
    return;
  }
  // The listener holds a Ref and tests it, so a click after this component is gone does nothing.
  _checkButton->onClick.AddListener([self = engine::Ref<CheckTask>(this)] {
    if (self) self->Check();
  });
}

void CheckTask::Check() {
  TaskMosaic* mosaic = engine::GameObject::FindObjectOfType<TaskMosaic>();
  if (!mosaic || mosaic->CheckTaskComplete()) {
    gameObject()->SetActive(false);
    return;
  }
  engine::GameObject* root = mosaic->gameObject();
  if (static_cast<int>(root->childCount()) == 0) {
    engine::Log::Error("CheckTask: the mosaic " + root->name() + " has no hint as its last child");
    return;
  }
  engine::Ref<engine::GameObject> hint(root->GetChild(static_cast<int>(root->childCount()) - 1));
  // Stands before RegisterAnswer, so presses during the hint are not registered as further wrong
  // answers.
  if (hint->activeSelf()) return;
  mosaic->RegisterAnswer(false);
  StartRoutine([hint]() -> engine::Task<void> { co_await FlashHint(hint, 2.f); });
}

}  // namespace games::tasks
