#pragma once
// A task scene built in code for the task-base tests: canvas with intro panel, start button,
// final scene and replay button; an audio template; an inactive task template with two levels
// whose probes record the level events.
#include <string>
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/host/headless_host.h"
#include "engine/ui/button.h"
#include "frameworks/tasks/level_event.h"
#include "frameworks/tasks/replay_game.h"
#include "frameworks/tasks/start_play.h"
#include "frameworks/tasks/task_levels.h"
#include "frameworks/tasks/task_parent.h"

namespace tasks_test {

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

class LevelProbe : public engine::Behaviour, public frameworks::tasks::ILevelEvent {
  KL_COMPONENT(LevelProbe, engine::Behaviour)

 public:
  std::string label;
  void OnLevelStart() override { Log().push_back("start " + label); }
  void OnLevelEnd() override { Log().push_back("end " + label); }
  static void Reflect(engine::Reflector<LevelProbe>& r) { r.Field("label", &LevelProbe::label); }
};

// A task game as subsystem-7 games are: levels played in turn, the final scene 1 s after the last.
class ProbeTask : public frameworks::tasks::TaskParent {
  KL_COMPONENT(ProbeTask, frameworks::tasks::TaskParent)

 public:
  static inline int awakeCount = 0;
  static inline bool wokeWired = false;  // every reference was set when the last copy woke
  float levelDelay = 0.5f;
  frameworks::tasks::TaskLevels levels;

  void Awake() override;
  void Start() override;
  // Scripted input: the current level is solved.
  void Win();

  static void Reflect(engine::Reflector<ProbeTask>& r) { r.Field("levelDelay", &ProbeTask::levelDelay); }
};

struct TaskScene {
  engine::GameObject* canvas = nullptr;
  engine::GameObject* intro = nullptr;
  engine::GameObject* start = nullptr;
  engine::GameObject* outro = nullptr;
  engine::GameObject* replay = nullptr;
  engine::GameObject* audioTemplate = nullptr;
  engine::GameObject* taskTemplate = nullptr;
  frameworks::tasks::StartPlay* startPlay = nullptr;
  frameworks::tasks::ReplayGame* replayGame = nullptr;
  engine::Ref<engine::AudioClip> introRu, introUz, finalRu, finalUz, game;
  bool englishClips = false;  // the start button also gets "introEn" and "finalEn"

  // Builds everything; the start button wakes last, so `configure` may change the task template first.
  void Build(bool infinite = false, bool fadeGame = false);
  ProbeTask* LiveTask() const;
  std::vector<ProbeTask*> Tasks() const;  // live copies, the template left out
};

int CountNamed(const std::string& name);

}  // namespace tasks_test
