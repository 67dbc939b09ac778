/*
 * Steps through a list of tasks by switching their objects on and off. Awake builds the list,
 * hides every task and leaves _currentTaskId one before the starting task, so that NextTask,
 * called from Start, shows it. Afterwards CheckTask asks the current task whether it is complete
 * and schedules the fade and the next step on timers. changePending_ is true from that moment
 * until NextTask runs.
 */
#include "frameworks/sequencers/task_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "frameworks/utility/timeout.h"

namespace frameworks::sequencers {

KL_REGISTER(TaskManager)

void TaskManager::TaskSetActive(ITask* task, bool value) {
  // ITask is not related to Component, so the cast looks at the real object; a null task or one
  // that is no component gives null and nothing happens.
  if (auto* c = dynamic_cast<engine::Component*>(task)) c->gameObject()->SetActive(value);
}

ITask* TaskManager::TaskAt(int index) const {
  if (index < 0 || index >= static_cast<int>(_tasks.size())) return nullptr;
  return dynamic_cast<ITask*>(_tasks[index].get());
}

engine::Ref<TaskManager>& TaskManager::Registered() {
  static engine::Ref<TaskManager> instance;
  return instance;
}

void TaskManager::Awake() {
  // The first manager to wake stays registered while it is alive; a later one does not replace it.
  if (!Registered()) Registered() = this;
  _tasks.clear();
  for (engine::Component* c : GetComponentsInChildren<engine::Component>(true))
    if (dynamic_cast<ITask*>(c)) _tasks.emplace_back(c);
  for (size_t i = 0; i < _tasks.size(); ++i) {
    engine::GameObject* g = _tasks[i]->gameObject();
    // The index is stored one low because NextTask increments it before showing: if only the third
    // task is active, i = 2 stores 1 and Start shows task 2.
    if (g->activeSelf() && startFromActiveTask && _currentTaskId == -1) _currentTaskId = static_cast<int>(i) - 1;
    g->SetActive(false);
  }
  if (_currentTaskId == -1) _currentTaskId = startTaskId - 1;
}

void TaskManager::Start() {
  NextTask();
  if (fade) fade->Out();
}

void TaskManager::NextTask() {
  changePending_ = false;
  if (_currentTaskId != -1) TaskSetActive(TaskAt(_currentTaskId), false);
  // On the last task the index stays put: its object has just been hidden and no other is shown.
  if (_currentTaskId < static_cast<int>(_tasks.size()) - 1) {
    ++_currentTaskId;
    TaskSetActive(TaskAt(_currentTaskId), true);
  }
}

bool TaskManager::CheckTask() {
  if (changePending_) {
    engine::Log::Info("TaskManager: the change to the next task is already on its way");
    return false;
  }
  ITask* task = TaskAt(_currentTaskId);
  if (!task || !task->CheckTaskComplete()) return false;
  changePending_ = true;
  // The fade-in is started early enough to end at the change: with taskEndDelay 1.0 and a fade of
  // 0.3 s, In runs at 0.7 s and the tasks swap at 1.0 s. Without a fade the first timer does
  // nothing.
  const float fadeDuration = fade ? fade->duration : 0.0f;
  engine::Ref<TaskManager> self(this);
  utility::Timeout::Set(this, taskEndDelay - fadeDuration, [self] {
    if (self && self->fade) self->fade->In();
  });
  utility::Timeout::Set(this, taskEndDelay, [self] {
    if (!self) return;
    self->NextTask();
    if (self->fade) self->fade->Out();
  });
  return true;
}

void TaskManager::Reflect(engine::Reflector<TaskManager>& r) {
  r.Field("startTaskId", &TaskManager::startTaskId)
      .Field("startFromActiveTask", &TaskManager::startFromActiveTask)
      .Field("taskEndDelay", &TaskManager::taskEndDelay)
      .Field("fade", &TaskManager::fade)
      .Method("CheckTask", &TaskManager::CheckTaskFromContent);
}

}  // namespace frameworks::sequencers
