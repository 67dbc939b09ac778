/*
 * Builds a question lesson in code, or opens one from the content, and drives it frame by frame on
 * a headless host. A test makes questions with the helpers, hands them to MakeLesson, waits until
 * a question takes input, taps options or presses Next, then reads what the backend stored. The
 * button references are shared state that MakeLesson or OpenScene fills, so PressNext works only
 * after one of them has run. Rows asks by the player id that SetUp gets from the sign-in.
 */
#pragma once
// Question-sequence lessons on the simulated clock against the local backend: a camera, a canvas
// with the Next and reset buttons, the lesson's sound source, the real templates of the content,
// a signed-in player whose posts land in the backend, and pointer taps through the input feed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lesson_stats/lesson_statistic.h"
#include "core/localization/localization.h"
#include "engine/audio/audio_source.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "frameworks/utility/id.h"
#include "games/question/game_constructor.h"
#include "tests/support/app_session.h"
#include "tests/support/app_test_support.h"
#include "tests/support/pointer_script.h"
#include "tools/test_backend/server/Server.h"

namespace question_test {

using core::lesson_stats::LessonStatistic;
using games::question::GameConstructor;
using games::question::OptionsNavigator;
using games::question::Question;
using games::question::QuestionType;
namespace mc = games::question::multiple_choice;

inline constexpr int kLessonId = 701;

// TapOptions later finds an option by this ID, so the words of one question need different ids to
// be told apart.
inline mc::CellWithID Word(int id, const std::string& text) {
  mc::CellWithID c;
  c.textOrSprite = mc::TextOrSprite::Text;
  c.String = text;
  c.ID = id;
  return c;
}
inline Question ChoiceQuestion(const std::string& text, std::vector<std::vector<mc::CellWithID>> rows,
                               std::vector<int> right) {
  Question q;
  q.questionType = QuestionType::MultipleChoice;
  q.hasQuestionText = true;
  q.hasAnswer = true;
  q.questionText = text;
  q.multipleChoice.options = std::move(rows);
  q.multipleChoice.TextPrefab = engine::Resources::Load<engine::GameObject>("Question/Option Text");
  q.multipleChoice.Margin = {0.5f, 0.5f};
  // The count is taken before the next line moves `right` away; in the other order it would read a
  // moved-from vector. Two right ids, say {2, 5}, allow two choices.
  q.multipleChoice.maximumChoices = static_cast<int>(right.size());
  q.multipleChoice.correctAnswers = std::move(right);
  return q;
}

class QuestionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The temporary app data goes up first and comes down last in TearDown, so the client state is
    // reset, used and cleared while it is in place.
    appData_.emplace("question_games");
    kl::test::ResetClientState();
    // A fixed seed makes draws from the engine's generator repeat from run to run.
    engine::Random::InitState(20261227);
    core::localization::Localization::Instance().currentLocale = core::localization::Locale::Ru;
    backend = kl::test::StartBackend();
    player = kl::test::SignInLessonPlayer(host, *backend, "question_kid", kLessonId);
    // A fatal failure here makes gtest skip the test body, so no test runs without a signed-in
    // player; TearDown still runs.
    ASSERT_GT(player, 0);
  }

  void TearDown() override {
    // The provider is static and would outlast this test, so it is cleared before the backend
    // goes.
    LessonStatistic::profileProvider = nullptr;
    backend.reset();
    kl::test::ClearClientState();
    appData_.reset();
  }

  static engine::Button* MakeButton(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->SetParent(parent, false);
    return g->AddComponent<engine::Button>();
  }

  // The scene furniture every lesson built in code uses.
  void BuildStage() {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setLocalPosition({0, 0, -10});
    auto* c = cam->AddComponent<engine::Camera>();
    c->orthographic = true;
    c->orthographicSize = 5;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    next = MakeButton("Next Button", canvas);
    engine::GameObject* caption = engine::GameObject::Create("Caption");
    caption->AddComponent<engine::Text>();
    caption->SetParent(next->gameObject(), false);
    engine::GameObject* help = engine::GameObject::Create("Help");
    help->SetParent(canvas, false);
    helpButton = MakeButton("Help Button", help);
    reset = MakeButton("Reset Button", canvas);
    // The button starts hidden; MakeLesson hands it to the lesson's final scene.
    reset->gameObject()->SetActive(false);
    sounds = engine::GameObject::Create("Sounds Source")->AddComponent<engine::AudioSource>();
    sounds->playOnAwake = false;
  }

  // A lesson of `questions` (and an introduction when `intro`), woken once its data is in place.
  GameConstructor* MakeLesson(std::vector<Question> questions, bool intro = false) {
    BuildStage();
    engine::GameObject* g = engine::GameObject::Create("Lesson");
    // The object stays inactive while its component is added and filled. On an active object the
    // lesson would wake with no questions, buttons or frames.
    g->SetActive(false);
    auto* lesson = g->AddComponent<GameConstructor>();
    auto& m = lesson->main;
    m.soundsAudioSource = sounds.get();
    // One source serves both sounds and music, so a test that looks at `sounds` sees the two
    // together.
    m.backgroundMusicAudioSource = sounds.get();
    m.NextButton = next.get();
    m.HelpButton = helpButton.get();
    m.optionsNavigatorPrefab = engine::Resources::Load<OptionsNavigator>("Question/Option Frame");
    m.correctTextFrame = engine::Resources::Load<games::question::TextFrame>("Question/Correct Frame");
    m.wrongTextFrame = engine::Resources::Load<games::question::TextFrame>("Question/Wrong Frame");
    m.MainTextObject = engine::Resources::Load<engine::TextMesh3D>("Question/Main Text");
    m.HeaderTextObject = engine::Resources::Load<engine::TextMesh3D>("Question/Header Text");
    m.textFramePosition = {0, -3.7f};
    m.HasIntroduction = intro;
    if (intro) {
      m.introduction.hasIntroductionText = true;
      m.introduction.IntroductionText = "Ответь на вопросы";
      m.introduction.hasHeaderText = true;
      m.introduction.headerText = "Викторина";
    }
    lesson->questions = std::move(questions);
    lesson->finalScene.resetButton = reset.get();
    lesson->finalScene.hasText = true;
    // The listener holds a Ref, not the raw pointer: a click that comes after the lesson is
    // destroyed finds it empty and does nothing.
    reset->onClick.AddListener([l = engine::Ref<GameConstructor>(lesson)] {
      if (l) l->RestartGame();
    });
    next->onClick.AddListener([l = engine::Ref<GameConstructor>(lesson)] {
      if (l) l->NextButtonCLicked();
    });
    // Activation comes last, after the data and both listeners, because this is what wakes the
    // lesson.
    g->SetActive(true);
    return lesson;
  }

  // Opens a lesson scene of the content; its lesson wakes with it.
  GameConstructor* OpenScene(const std::string& scene) {
    engine::SceneManager::SetBuildList({"Scenes/" + scene + ".scene.json"});
    EXPECT_TRUE(engine::SceneManager::LoadScene(scene));
    // One frame runs after the load before the lesson is looked up.
    host.Step();
    auto* lesson = engine::GameObject::FindObjectOfType<GameConstructor>();
    // Without a lesson in the scene the result is null and the button references keep their former
    // values. Even with one, `helpButton` and `sounds` are not filled on this path.
    if (lesson) {
      next = lesson->GetNextButton();
      reset = lesson->finalScene.resetButton;
    }
    return lesson;
  }

  // The frame limit keeps a condition that never comes true from hanging the run. The result tells
  // whether it was met, so a test should assert on it.
  bool Pump(const std::function<bool()>& done, int maxFrames = 1500) { return kl::test::PumpUntil(host, done, maxFrames); }

  // Question `k` (from 1) stands and takes input.
  bool WaitForQuestion(GameConstructor* lesson, int k) {
    // The Ref lets the condition turn false, instead of reading a dead object, if the lesson is
    // destroyed while frames run.
    engine::Ref<GameConstructor> l(lesson);
    return Pump([l, k] { return l && l->currentQuestion == k && !l->isAnimating() && l->GetCurrentQuestion(); });
  }
  bool WaitForFinalScene(GameConstructor* lesson) {
    engine::Ref<GameConstructor> l(lesson);
    // A final scene alone is not enough: during a restart the condition stays false, so the wait
    // cannot end on a scene about to be replaced.
    return Pump([l] { return l && l->finalSceneParent && !l->restarting(); });
  }
  void PressNext() {
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(next);
    // The click goes straight to the button and skips the pointer feed, unlike Tap, so it does not
    // prove that the button can be reached on screen.
    next->OnPointerClick();
  }
  void Tap(const engine::GameObject* g) {
    ASSERT_NE(g, nullptr);
    kl::test::TapWorld(host, g);
  }
  // The option frames of the shown multiple-choice question, in build order.
  static std::vector<OptionsNavigator*> Options(GameConstructor* lesson) {
    std::vector<OptionsNavigator*> out;
    Question* q = lesson ? lesson->GetCurrentQuestion() : nullptr;
    if (!q) return out;
    for (const auto& o : q->multipleChoice.optionNavigatorsList)
      if (o) out.push_back(o.get());
    return out;
  }
  // Taps the options of the shown question whose IDs are listed, in that order.
  void TapOptions(GameConstructor* lesson, const std::vector<int>& ids) {
    // The frames are collected once, before the first tap, so the listed ids must all belong to
    // the question shown at the time of the call.
    auto frames = Options(lesson);
    for (int id : ids) {
      OptionsNavigator* hit = nullptr;
      // The ID component sits on the frame's parent, not on the frame. If two options share an id,
      // the later one is tapped.
      for (auto* f : frames)
        if (f->gameObject()->parent()->GetComponent<frameworks::utility::ID>()->Id() == id) hit = f;
      ASSERT_NE(hit, nullptr) << "no option " << id;
      Tap(hit->gameObject());
    }
  }
  static int CountNamed(const std::string& name) {
    int n = 0;
    engine::GameObject::ForEachObject(false, [&n, &name](engine::GameObject* g) {
      // Objects marked for destruction can still be visited, so they are left out of the count.
      if (g->name() == name && !g->pendingDestroy()) ++n;
    });
    return n;
  }
  std::vector<test_backend::StoredStatistic> Rows(size_t atLeast) {
    // The result of the wait is dropped: after 900 frames the rows are returned even if there are
    // fewer than asked for, so the caller must check the size.
    Pump([this, atLeast] { return backend->Statistics(player).size() >= atLeast; }, 900);
    return backend->Statistics(player);
  }

  // Declared first, the host is built before SetUp needs it and destroyed after the references and
  // the backend below it.
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  std::unique_ptr<test_backend::Server> backend;
  int player = 0;
  engine::Ref<engine::Button> next;
  engine::Ref<engine::Button> helpButton;
  engine::Ref<engine::Button> reset;
  engine::Ref<engine::AudioSource> sounds;

 private:
  std::optional<kl::test::TempAppData> appData_;
};

}  // namespace question_test
