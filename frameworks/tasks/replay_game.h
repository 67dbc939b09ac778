#pragma once
// The replay button of a task scene: shows the end particles while it is visible and, when
// pressed, replaces the finished task with a fresh one built from the template. One replay at
// a time: a press while a replay runs does nothing.
#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "frameworks/tasks/task_parent.h"

namespace frameworks::tasks {

class ReplayGame : public engine::Behaviour {
  KL_COMPONENT(ReplayGame, engine::Behaviour)

 public:
  static constexpr const char* EndParticlesTemplate = "EndPS";
  static constexpr const char* BackgroundTemplate = "fon_zapchasti_cveta_4096(2) (2)_11";
  static inline const engine::Vector3 EndParticlesPosition{0, -5, 0};

  engine::Ref<engine::Transform> gamePrefab;
  engine::Ref<TaskParent> cacheGamePrefab;  // the live task
  engine::Ref<engine::Transform> finalScene;
  bool _inTask = false;  // a replay is running
  engine::Ref<engine::Button> _replayButton;
  engine::Ref<engine::Transform> audioPrefab;  // set by the start button
  engine::Ref<engine::Transform> checkButton;
  engine::Ref<engine::GameObject> endPS;

  void Awake() override;
  void OnEnable() override;

  // The press: started and not awaited.
  void OnReplayPressed();
  engine::Task<void> ReplayAsync();
  // Synchronous rebuild for endless tasks.
  void Replay();
  // Editor button: finalScene = the scene object "Outro".
  void SetupComponents();

  static void Reflect(engine::Reflector<ReplayGame>& r);

 // A fresh task from the template, still wired to nothing; null (logged) without a usable template.
  TaskParent* BuildTask();

 private:
  void DropEndParticles();
};

}  // namespace frameworks::tasks
