#pragma once
// Test doubles and a lesson template built in code for the stage-sequence tests.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lesson_stats/lesson_statistic.h"
#include "core/localization/localized_audio.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/time/time.h"
#include "frameworks/stages/mini_game_stage.h"

namespace stages_test {

// What happened, when, and what the lesson statistics held at that moment.
struct Event {
  std::string what;
  long frame;
  double realtime;
  bool hasStart;
  int score;
  bool hasDuration;
  int posts;
};

struct Timeline {
  static inline std::vector<Event> events;
  static inline int posts = 0;
  static inline std::vector<std::string> awoken;
  static void Add(const std::string& what);
  static void Clear() {
    events.clear();
    awoken.clear();
    posts = 0;
  }
  // Index of the first event named `what`, or -1.
  static int IndexOf(const std::string& what);
  static std::vector<std::string> Names();
};

// Records its object's activations and wakes under `label`.
class StageProbe : public engine::Behaviour {
  KL_COMPONENT(StageProbe, engine::Behaviour)

 public:
  std::string label;
  void Awake() override { Timeline::awoken.push_back(label); }
  void OnEnable() override { Timeline::Add(label + " on"); }
  void OnDisable() override { Timeline::Add(label + " off"); }
  static void Reflect(engine::Reflector<StageProbe>& r) { r.Field("label", &StageProbe::label); }
};

// A stage the test ends by hand.
class TestStage : public frameworks::stages::MiniGameStage {
  KL_COMPONENT(TestStage, frameworks::stages::MiniGameStage)

 public:
  void Finish(bool scored) { OnStageCompleted(scored); }
  static void Reflect(engine::Reflector<TestStage>&) {}
};

struct StageSpec {
  bool hasScorePoint = false;
  float animSeconds = 0.5f;  // start and end pop animations; 0: none
};

// A lesson: intro (button, pop animations), a board in miniGameElements, the stages, the popup
// holder with right and wrong popups (a 1-s remark each), and the outro.
struct Lesson {
  engine::GameObject* root = nullptr;
  std::vector<TestStage*> stages;
  std::vector<std::unique_ptr<engine::Object>> assets;
  void PressIntro();
};

// `beforeWake` sees the whole tree before the lesson's objects wake.
Lesson BuildLesson(const std::vector<StageSpec>& specs, float introAnimSeconds = 0.5f,
                   const std::function<void(engine::GameObject* root)>& beforeWake = {});

// Counts the posts the runner asks for (no profile, so nothing goes out).
void InstallPostCounter();

// The points of the last run handed to the statistics outbox, or -1 when none was.
int PostedScore();

}  // namespace stages_test
