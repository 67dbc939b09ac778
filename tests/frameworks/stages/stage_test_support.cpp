/*
 * Builds a whole lesson tree in code and records what happens while it runs, so that sequence
 * tests can check order, timing and statistics. Probes on the lesson's objects and the post
 * counter append to one static Timeline, which keeps its events until it is cleared, so each test
 * has to start from a cleared one. BuildLesson wires the tree while it is inactive, lets the
 * caller's hook change it, then wakes it. The returned Lesson owns the voice clips its components
 * point to and must outlive their use.
 */
#include "stage_test_support.h"

#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "core/lesson_stats/statistics_outbox.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "frameworks/stages/answer_popup.h"
#include "frameworks/stages/game_stages.h"
#include "frameworks/stages/mini_game_controller.h"
#include "frameworks/stages/mini_game_intro.h"
#include "frameworks/stages/mini_game_outro.h"
#include "frameworks/stages/scale_animations.h"

namespace stages_test {

KL_REGISTER(StageProbe)
KL_REGISTER(TestStage)

using namespace frameworks::stages;
using core::lesson_stats::LessonStatistic;

// The statistics are copied at this moment because they are static and change later; a test can
// then ask what the score was when an event happened.
void Timeline::Add(const std::string& what) {
  events.push_back({what, engine::Time::frameCount(), engine::Time::realtimeSinceStartup(), LessonStatistic::HasStart,
                    LessonStatistic::Score, LessonStatistic::HasDuration, posts});
}

// Scans from the oldest event, so for a label that occurs several times only its first occurrence
// is found.
int Timeline::IndexOf(const std::string& what) {
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i].what == what) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> Timeline::Names() {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e.what);
  return out;
}

void InstallPostCounter() {
  // Asked once per run handed to the outbox; with no session nothing goes out.
  core::lesson_stats::ServerRequests::signedInPlayerId = []() -> std::optional<int> {
    // Counted before the event is added, so the event includes its own post: the first "post"
    // event carries posts == 1.
    ++Timeline::posts;
    Timeline::Add("post");
    return std::nullopt;
  };
}

int PostedScore() {
  const auto kept = core::lesson_stats::StatisticsOutbox::Load();
  // Zero is a real score, so an empty outbox needs a value of its own. The newest run is the last
  // entry.
  return kept.empty() ? -1 : kept.back().body.score;
}

namespace {

engine::GameObject* Child(engine::GameObject* parent, const std::string& name, bool active = true, bool rect = false) {
  auto detached = engine::GameObject::CreateDetached(name, rect);
  // Ownership moves into the tree here; the pointer returned is only a borrowed one.
  engine::GameObject* g = engine::GameObject::Attach(std::move(detached), parent);
  g->SetActive(active);
  return g;
}

void Probe(engine::GameObject* g, const std::string& label) { g->AddComponent<StageProbe>()->label = label; }

void Pops(engine::GameObject* g, float seconds) {
  if (seconds <= 0) return;
  g->AddComponent<PopupStartAnimation>()->duration = seconds;
  g->AddComponent<PopupEndAnimation>()->duration = seconds;
}

// One clip serves all three languages, so a remark lasts the same time whichever language is set.
core::localization::LocalizedAudio* Voice(Lesson& lesson, float seconds) {
  auto clip = std::make_unique<engine::AudioClip>();
  clip->length = seconds;
  auto audio = std::make_unique<core::localization::LocalizedAudio>();
  audio->ru = clip.get();
  audio->uz = clip.get();
  audio->en = clip.get();
  auto* raw = audio.get();
  // Moving a unique_ptr does not move the object it owns, so the clip pointers stored above and
  // `raw` stay valid for as long as the lesson keeps its assets.
  lesson.assets.push_back(std::move(clip));
  lesson.assets.push_back(std::move(audio));
  return raw;
}

AnswerPopup* Popup(Lesson& lesson, engine::GameObject* holder, const std::string& name) {
  engine::GameObject* g = Child(holder, name, false, true);
  auto* popup = g->AddComponent<AnswerPopup>();
  popup->audioSource = g->AddComponent<engine::AudioSource>();
  popup->localizedAudio = Voice(lesson, 1.0f);
  Pops(g, 0.25f);
  Child(g, "Back", true, true);
  Child(g, "Text", true, true);
  Child(g, "Robot", true, true)->AddComponent<engine::Image>();
  Probe(g, name);
  return popup;
}

}  // namespace

void Lesson::PressIntro() {
  // Nothing is checked for null, so this works only on a tree that still has the object names
  // BuildLesson gives it.
  root->FindPath("Intro/Intro Button")->GetComponent<engine::Button>()->OnPointerClick();
}

Lesson BuildLesson(const std::vector<StageSpec>& specs, float introAnimSeconds,
                   const std::function<void(engine::GameObject* root)>& beforeWake) {
  Lesson lesson;
  lesson.root = engine::GameObject::Create("Lesson");
  // The root sleeps during the whole build, so no component wakes before its references are set.
  lesson.root->SetActive(false);
  auto* controller = lesson.root->AddComponent<MiniGameController>();

  engine::GameObject* intro = Child(lesson.root, "Intro", false);
  intro->AddComponent<engine::AudioSource>();
  intro->AddComponent<MiniGameIntro>()->localizedIntroAudio = Voice(lesson, 5.0f);
  Pops(intro, introAnimSeconds);
  Probe(intro, "intro");
  engine::GameObject* button = Child(intro, "Intro Button");
  button->AddComponent<engine::Button>();
  button->AddComponent<IntroButton>();

  engine::GameObject* board = Child(lesson.root, "Board", false);
  Probe(board, "board");
  controller->miniGameElements.push_back(board);

  engine::GameObject* stages = Child(lesson.root, "Stages");
  stages->AddComponent<GameStages>();
  for (size_t i = 0; i < specs.size(); ++i) {
    // Object names and probe labels count from 1, while `lesson.stages` counts from 0: stages[0]
    // is "Stage1" with the label "stage1".
    engine::GameObject* s = Child(stages, "Stage" + std::to_string(i + 1), false);
    auto* stage = s->AddComponent<TestStage>();
    stage->hasScorePoint = specs[i].hasScorePoint;
    Pops(s, specs[i].animSeconds);
    Probe(s, "stage" + std::to_string(i + 1));
    lesson.stages.push_back(stage);
  }

  // The holder is active but its two popups are not, so waking the root does not show them.
  engine::GameObject* holder = Child(lesson.root, "Popups", true, true);
  auto* popups = holder->AddComponent<MiniGameAnswerPopup>();
  popups->rightAnswerPopup = Popup(lesson, holder, "right");
  popups->wrongAnswerPopup = Popup(lesson, holder, "wrong");

  engine::GameObject* outro = Child(lesson.root, "Outro", false);
  outro->AddComponent<engine::AudioSource>();
  outro->AddComponent<MiniGameOutro>()->localizedAudio = Voice(lesson, 2.0f);
  Probe(outro, "outro");
  Child(outro, "Particles");
  engine::GameObject* restart = Child(outro, "Restart");
  restart->AddComponent<engine::Button>();
  restart->AddComponent<MiniGameRestartButton>();
  Child(outro, "Robot", true, true)->AddComponent<engine::Image>();

  // Calling an empty std::function throws, hence the test. This is the last moment to alter the
  // tree before its objects wake.
  if (beforeWake) beforeWake(lesson.root);
  lesson.root->SetActive(true);
  return lesson;
}

}  // namespace stages_test
