// The task road on the simulated clock: start, levels, final scene, replay, endless tasks.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/rewards/player_lives.h"
#include "core/localization/localization.h"
#include "engine/core/runtime.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "frameworks/tasks/task_scene_hooks.h"
#include "frameworks/tasks/task_scene_controls.h"
#include "task_scene.h"
#include "tests/support/app_test_support.h"

using namespace frameworks::tasks;
using tasks_test::Log;
using tasks_test::ProbeTask;

namespace {

// A missing clip reads as "none", so a hook that gets a null clip still logs a line that can be
// compared.
std::string ClipName(engine::AudioClip* c) { return c ? c->name() : "none"; }

// Hooks, level probes and tasks write into one shared Log, so a test can compare the order of
// calls between unrelated objects as a list of strings. The host is declared before the scene: it
// is constructed first and destroyed after the scene's clip references.
class TaskFlowTest : public ::testing::Test {
 protected:
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/tests/frameworks/tasks/fixtures/content"};
  kl::test::TempAppData appData{"task_flow"};  // the statistics outbox lives there
  tasks_test::TaskScene scene;
  int lootboxOffers = 0;

  // Log, the two ProbeTask statics, the hooks and the locale outlive a single test, so they are
  // reset here. Without this, awakeCount would carry over, and the locale left by the clip test
  // would choose other clips.
  void SetUp() override {
    Log().clear();
    ProbeTask::awakeCount = 0;
    ProbeTask::wokeWired = false;
    TaskSceneHooks::Reset();
    core::localization::Localization::Instance().currentLocale = core::localization::Locale::Ru;
    // The final clip comes as a pointer to a clip pointer, which separates two cases: a null outer
    // pointer logs "kept", while an outer pointer to a null clip logs "none".
    TaskSceneHooks::assignClips = [](engine::GameObject*, engine::AudioClip* intro, engine::AudioClip* game,
                                engine::AudioClip* const* finalClip) {
      Log().push_back("clips " + ClipName(intro) + " " + ClipName(game) + " " + (finalClip ? ClipName(*finalClip) : "kept"));
    };
    TaskSceneHooks::onInstantiate = [](engine::GameObject*) { Log().push_back("audio placed"); };
    TaskSceneHooks::startIntroAudioClip = [](engine::GameObject*) { Log().push_back("intro clip"); };
    TaskSceneHooks::startGameSounds = [](engine::GameObject*) { Log().push_back("game sounds"); };
    TaskSceneHooks::startFinalAudio = [](engine::GameObject*) { Log().push_back("final clip"); };
    TaskSceneHooks::setInGame = [](engine::GameObject*, bool v) { Log().push_back(v ? "inGame true" : "inGame false"); };
    // This hook captures the fixture itself, so it must not outlive it; TearDown resets the hooks
    // for that reason.
    TaskSceneHooks::loadLootbox = [this] {
      ++lootboxOffers;
      Log().push_back("lootbox");
    };
  }
  void TearDown() override { TaskSceneHooks::Reset(); }

  bool Has(const std::string& entry) const { return std::find(Log().begin(), Log().end(), entry) != Log().end(); }
  // Gives the first match. An entry that was never logged yields the log's size, which is larger
  // than the index of any logged entry, so check presence with Has where it matters.
  size_t IndexOf(const std::string& entry) const {
    return static_cast<size_t>(std::find(Log().begin(), Log().end(), entry) - Log().begin());
  }

  // Start, both levels won, final scene shown.
  void PlayToFinalScene() {
    // The waits follow the scene's own timings. 1.2 s outlasts the task's fade-in, and 0.6 s
    // outlasts the 0.5 s levelDelay, so the second Win falls on the second level and not on the
    // first again.
    scene.startPlay->OnStartPressed();
    host.StepSeconds(1.2);
    scene.LiveTask()->Win();
    host.StepSeconds(0.6);
    scene.LiveTask()->Win();
    host.StepSeconds(0.6 + 1.1 + 1.1 + 1.1);  // level delay, 1 s to the end, fade-out, final fade-in
  }
};

TEST_F(TaskFlowTest, WakingPutsOneExitButtonAndTheAudioOnTheCanvasAndPlaysTheIntro) {
  scene.Build();
  EXPECT_EQ(tasks_test::CountNamed("ToLauncher Button"), 1);
  EXPECT_EQ(scene.canvas->FindChild("ToLauncher Button") != nullptr, true);
  ASSERT_TRUE(scene.startPlay->audioPrefab);
  EXPECT_NE(scene.startPlay->audioPrefab->gameObject(), scene.audioTemplate);  // the instance replaces the template
  EXPECT_EQ(scene.startPlay->audioPrefab->gameObject()->parent(), scene.canvas);
  // The whole list is compared, so this also proves that waking starts no game sounds and wakes no
  // task. The clips must be assigned before the audio is placed and the intro begins.
  EXPECT_EQ(Log(), (std::vector<std::string>{"clips introRu game finalRu", "audio placed", "intro clip"}));
}

// English without its own clips is the one fallback case: introAudioEn and finalAudioEn stay unset
// and the Uzbek pair is expected.
TEST_F(TaskFlowTest, ClipsFollowTheLocaleAndEnglishPlaysItsOwnOrElseTheUzbekOnes) {
  struct Case {
    core::localization::Locale locale;
    bool englishClips;
    std::string expected;
  };
  for (const Case& c : {Case{core::localization::Locale::Ru, true, "clips introRu game finalRu"},
                        Case{core::localization::Locale::Uz, true, "clips introUz game finalUz"},
                        Case{core::localization::Locale::En, false, "clips introUz game finalUz"},
                        Case{core::localization::Locale::En, true, "clips introEn game finalEn"}}) {
    engine::HeadlessHost fresh{std::string(KL_SOURCE_DIR) + "/tests/frameworks/tasks/fixtures/content"};
    Log().clear();
    // The locale has to be set before Build, because Build ends by activating the start button and
    // the clips are chosen at that moment.
    core::localization::Localization::Instance().currentLocale = c.locale;
    tasks_test::TaskScene s;
    s.englishClips = c.englishClips;
    s.Build();
    ASSERT_FALSE(Log().empty());
    // Entry 0 is the clips line, the first thing logged on waking. The locale number and the flag
    // are printed to tell which case failed.
    EXPECT_EQ(Log()[0], c.expected) << static_cast<int>(c.locale) << " " << c.englishClips;
  }
}

TEST_F(TaskFlowTest, StartHidesTheIntroAndWakesTheTaskWithItsReferencesSet) {
  scene.Build();
  // Drops the three entries from waking, so the list below holds only what the press causes.
  Log().clear();
  scene.startPlay->OnStartPressed();

  EXPECT_FALSE(scene.intro->activeSelf());
  EXPECT_FALSE(scene.start->activeSelf());
  ProbeTask* task = scene.LiveTask();
  ASSERT_NE(task, nullptr);
  // The template also carries a ProbeTask but is inactive, so its Awake has not run and the count
  // covers the copy alone.
  EXPECT_EQ(ProbeTask::awakeCount, 1);
  // wokeWired is computed inside Awake, so it is true only if the references were set before the
  // copy was activated. Checking the fields after the press could not show that order.
  EXPECT_TRUE(ProbeTask::wokeWired);
  EXPECT_EQ(task->replayButton.get(), scene.replay->transform());
  EXPECT_EQ(task->finalScene.get(), scene.outro->transform());
  EXPECT_EQ(scene.replayGame->cacheGamePrefab.get(), task);
  EXPECT_EQ(scene.replayGame->audioPrefab.get(), scene.startPlay->audioPrefab.get());
  EXPECT_EQ(Log(), (std::vector<std::string>{"game sounds", "inGame true", "task awake"}));
  EXPECT_TRUE(scene.startPlay->_buttonInTask);

  // A second start while the first fades the task in does nothing.
  scene.startPlay->OnStartPressed();
  EXPECT_EQ(scene.Tasks().size(), 1u);
  host.StepSeconds(1.1);
  // The flag drops once the fade-in has ended, which is what lets a later start through again.
  EXPECT_FALSE(scene.startPlay->_buttonInTask);
  EXPECT_EQ(ProbeTask::awakeCount, 1);
  EXPECT_FALSE(scene.outro->activeSelf());
  EXPECT_FALSE(scene.replay->activeSelf());
}

TEST_F(TaskFlowTest, LevelsAdvanceWithTheirEventsInHierarchyOrder) {
  scene.Build();
  scene.startPlay->OnStartPressed();
  // Awake runs within the press, but the levels are collected in Start, so a frame must pass
  // before they can be read.
  host.Step();
  ProbeTask* task = scene.LiveTask();
  ASSERT_NE(task, nullptr);
  ASSERT_EQ(task->levels.count(), 2u);
  engine::GameObject* level1 = task->levels.levels()[0]->gameObject();
  engine::GameObject* level2 = task->levels.levels()[1]->gameObject();
  EXPECT_TRUE(level1->activeSelf());
  EXPECT_FALSE(level2->activeSelf());
  Log().clear();

  task->Win();
  // The end events come inside the Win call, before any delay. L1b sits on an inactive child, so
  // this also shows that events reach hidden objects.
  EXPECT_EQ(Log(), (std::vector<std::string>{"end L1a", "end L1b"}));
  host.StepSeconds(0.4);
  EXPECT_TRUE(level1->activeSelf());  // the level delay is not over yet
  // 0.4 s + 0.2 s = 0.6 s, past the 0.5 s levelDelay: the first level is hidden and the second one
  // starts.
  host.StepSeconds(0.2);
  EXPECT_TRUE(task->levels.levels()[0]->Completed);
  EXPECT_FALSE(level1->activeSelf());
  EXPECT_TRUE(level2->activeSelf());
  EXPECT_EQ(Log(), (std::vector<std::string>{"end L1a", "end L1b", "start L2a", "start L2b"}));
  EXPECT_EQ(task->levels.currentIndex(), 1);
}

// Counted from the second Win, the level delay ends at 0.5 s, LoadFinalScene comes at about 1.5 s,
// the task is hidden at about 2.5 s and the final scene is faded in at about 3.5 s. The checks at
// 0.6, 1.6, 2.7 and 3.8 s fall between these points.
TEST_F(TaskFlowTest, TheLastLevelLeadsToTheFinalSceneWithReplayParticlesClipAndLootbox) {
  scene.Build();
  scene.startPlay->OnStartPressed();
  host.StepSeconds(1.2);
  ProbeTask* task = scene.LiveTask();
  task->Win();
  host.StepSeconds(0.6);
  task->Win();
  host.StepSeconds(0.6);  // level delay: the last level is left
  // Only about 0.1 s of the one-second wait has gone by here.
  EXPECT_FALSE(Has("load final scene"));
  host.StepSeconds(1.0);  // the game's 1 s before its end
  ASSERT_TRUE(Has("load final scene"));
  EXPECT_TRUE(task->gameObject()->activeSelf());  // fading out
  EXPECT_FALSE(scene.outro->activeSelf());
  host.StepSeconds(1.1);
  EXPECT_FALSE(task->gameObject()->activeSelf());
  EXPECT_TRUE(scene.outro->activeSelf());
  EXPECT_TRUE(scene.replay->activeSelf());
  EXPECT_EQ(lootboxOffers, 0);  // after the final scene's fade-in
  host.StepSeconds(1.1);
  EXPECT_EQ(lootboxOffers, 1);
  // The sounds must leave the game state before the final clip begins, and the lootbox comes last.
  EXPECT_LT(IndexOf("inGame false"), IndexOf("final clip"));
  EXPECT_LT(IndexOf("final clip"), IndexOf("lootbox"));

  ASSERT_TRUE(scene.replayGame->endPS);
  EXPECT_EQ(scene.replayGame->endPS->transform()->position(), engine::Vector3(0, -5, 0));
  EXPECT_TRUE(scene.replayGame->endPS->GetComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_EQ(tasks_test::CountNamed("EndPS"), 1);
}

TEST_F(TaskFlowTest, ReplayBuildsAFreshTaskAndTakesOnePressAtATime) {
  scene.Build();
  PlayToFinalScene();
  ProbeTask* old = scene.LiveTask();
  ASSERT_NE(old, nullptr);
  ASSERT_TRUE(scene.replay->activeSelf());
  // Handles are taken because they turn false when their object is destroyed; a raw pointer could
  // not be tested after that.
  engine::Ref<engine::GameObject> oldObject(old->gameObject());
  engine::Ref<engine::GameObject> particles = scene.replayGame->endPS;
  ASSERT_TRUE(particles);
  Log().clear();
  // Cleared so that a true value further down can only come from the replayed copy.
  ProbeTask::wokeWired = false;

  // The click goes through the Button, which shows that the replay component is subscribed to it.
  // The two direct calls below bypass the disabled button and so test the _inTask guard itself.
  scene.replay->GetComponent<engine::Button>()->OnPointerClick();
  EXPECT_FALSE(scene.replay->GetComponent<engine::Button>()->interactable());
  EXPECT_TRUE(scene.replayGame->_inTask);
  scene.replayGame->OnReplayPressed();  // a second press while the first runs
  scene.replayGame->OnReplayPressed();
  host.Step();
  EXPECT_FALSE(particles);
  // Three presses leave a single pair of entries. "task awake" is not among them, since the new
  // copy wakes only after the final scene has faded out.
  EXPECT_EQ(Log(), (std::vector<std::string>{"game sounds", "inGame true"}));

  host.StepSeconds(1.1);  // own fade-out: old task gone, the new one fades in
  EXPECT_FALSE(oldObject);
  EXPECT_FALSE(scene.outro->activeSelf());
  // One waking for the start and one for the replay; the ignored presses built nothing.
  EXPECT_EQ(ProbeTask::awakeCount, 2);
  EXPECT_TRUE(ProbeTask::wokeWired);
  ProbeTask* fresh = scene.LiveTask();
  ASSERT_NE(fresh, nullptr);
  // The cached task must move on to the new copy, as the old one is destroyed.
  EXPECT_EQ(scene.replayGame->cacheGamePrefab.get(), fresh);
  EXPECT_EQ(fresh->replayButton.get(), scene.replay->transform());
  EXPECT_EQ(fresh->finalScene.get(), scene.outro->transform());

  host.StepSeconds(1.1);
  EXPECT_FALSE(scene.replayGame->_inTask);
  EXPECT_FALSE(scene.replay->activeSelf());
  EXPECT_TRUE(scene.replay->GetComponent<engine::Button>()->interactable());
  EXPECT_EQ(scene.Tasks().size(), 1u);
  EXPECT_EQ(tasks_test::CountNamed("EndPS"), 0);
  EXPECT_EQ(tasks_test::CountNamed("ToLauncher Button"), 1);

  // The fresh task plays to its end again.
  fresh->Win();
  // The second round uses the same waits as PlayToFinalScene and shows that a replayed task is
  // wired well enough to reach the final scene by itself.
  host.StepSeconds(0.6);
  fresh->Win();
  host.StepSeconds(0.6 + 1.1 + 1.1 + 1.1);
  EXPECT_TRUE(scene.outro->activeSelf());
  EXPECT_TRUE(scene.replay->activeSelf());
  EXPECT_EQ(tasks_test::CountNamed("EndPS"), 1);
}

TEST_F(TaskFlowTest, AnEndlessTaskIsRebuiltAtOnceWithoutFinalScene) {
  scene.Build(/*infinite=*/true);
  scene.startPlay->OnStartPressed();
  host.StepSeconds(1.2);
  engine::Ref<engine::GameObject> first(scene.LiveTask()->gameObject());
  // Calls the ending directly, so no levels have to be won first.
  first->GetComponent<ProbeTask>()->LoadFinalScene();
  host.StepSeconds(1.1);
  EXPECT_FALSE(first);
  ProbeTask* next = scene.LiveTask();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(ProbeTask::awakeCount, 2);
  EXPECT_TRUE(next->replayButton);
  EXPECT_TRUE(next->audioPrefab);
  // An endless copy gets the replay button and the audio but no final scene, so wokeWired is false
  // for it and is not checked here.
  EXPECT_FALSE(next->finalScene);
  EXPECT_FALSE(scene.outro->activeSelf());
  EXPECT_FALSE(scene.replay->activeSelf());
  // Waits longer than the fades, so that a final scene or lootbox still pending would have shown
  // up by now.
  host.StepSeconds(2);
  EXPECT_EQ(lootboxOffers, 0);
  EXPECT_FALSE(Has("final clip"));
  EXPECT_FALSE(scene.replayGame->_inTask);
}

TEST_F(TaskFlowTest, FadeGameHidesTheTaskAtOnce) {
  scene.Build(false, /*fadeGame=*/true);
  scene.startPlay->OnStartPressed();
  host.StepSeconds(1.2);
  ProbeTask* task = scene.LiveTask();
  // No time is stepped after this call: with fadeGame set, hiding the task and showing the final
  // scene both happen inside it.
  task->LoadFinalScene();
  EXPECT_FALSE(task->gameObject()->activeSelf());
  EXPECT_TRUE(scene.outro->activeSelf());
}

TEST_F(TaskFlowTest, ATaskDestroyedDuringItsFadeOutShowsNothing) {
  scene.Build();
  scene.startPlay->OnStartPressed();
  host.StepSeconds(1.2);
  ProbeTask* task = scene.LiveTask();
  task->LoadFinalScene();
  // About halfway through the one-second fade-out, so the task is destroyed while the step that
  // would show the final scene is still pending.
  host.StepSeconds(0.5);
  engine::Runtime::Destroy(task->gameObject());
  host.StepSeconds(2);
  EXPECT_FALSE(scene.outro->activeSelf());
  EXPECT_FALSE(scene.replay->activeSelf());
  EXPECT_EQ(lootboxOffers, 0);
}

TEST_F(TaskFlowTest, EnablingTheReplayButtonTwiceKeepsOneEndParticles) {
  scene.Build();
  scene.replay->SetActive(true);
  scene.replay->SetActive(false);
  scene.replay->SetActive(true);
  host.Step();
  EXPECT_EQ(tasks_test::CountNamed("EndPS"), 1);
  // The scale is set, not multiplied, on enabling: a second multiplication would have given 0.36.
  EXPECT_EQ(scene.replay->transform()->localScale(), engine::Vector3(0.6f, 0.6f, 1));
}

TEST_F(TaskFlowTest, LivesNeverBlockAStartOrAReplay) {
  engine::GameObject* livesObject = engine::GameObject::Create("Lives");
  auto* lives = livesObject->AddComponent<app::rewards::PlayerLives>();
  // Zero lives is the case that would stop play if lives were counted.
  lives->livesCount = 0;
  EXPECT_TRUE(app::rewards::PlayerLives::CanPlay());
  scene.Build();
  PlayToFinalScene();
  ASSERT_TRUE(scene.outro->activeSelf());
  scene.replayGame->OnReplayPressed();
  // Covers the replay's fade-out and the new task's fade-in, about 1 s each.
  host.StepSeconds(2.3);
  EXPECT_EQ(ProbeTask::awakeCount, 2);
  EXPECT_EQ(scene.Tasks().size(), 1u);
}

TEST_F(TaskFlowTest, AMissingTaskTemplateIsLoggedAndStartsNothing) {
  scene.Build();
  // Cleared after Build, which would otherwise set it again. The press must then return without
  // making a copy.
  scene.startPlay->gamePrefab = nullptr;
  scene.startPlay->OnStartPressed();
  host.StepSeconds(1.2);
  EXPECT_TRUE(scene.Tasks().empty());
}

}  // namespace

namespace {

// Builds its own small canvas instead of the task scene, since the button needs only an Image and
// a Button beside it.
TEST_F(TaskFlowTest, TheIntroRepeatButtonDimsAtRestAndAsksTheAudioToReplay) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  engine::GameObject* button = engine::GameObject::Create("Intro Audio Button");
  button->SetParent(canvas, false);
  button->AddComponent<engine::Image>();
  button->AddComponent<engine::Button>();
  engine::GameObject* seen = nullptr;
  TaskSceneHooks::repeatIntroAudioClip = [&seen](engine::GameObject* g) { seen = g; };
  auto* repeat = button->AddComponent<RepeatIntroAudioClip>();
  // The dimming applies as soon as the component is added; no frame is stepped before the check.
  EXPECT_FLOAT_EQ(button->GetComponent<engine::Image>()->color.a, 0.75f);
  repeat->OnPointerEnter({});
  EXPECT_FLOAT_EQ(button->GetComponent<engine::Image>()->color.a, 1.0f);
  repeat->OnPointerExit({});
  EXPECT_FLOAT_EQ(button->GetComponent<engine::Image>()->color.a, 0.75f);
  button->GetComponent<engine::Button>()->OnPointerClick();
  // The hook receives the button's own object, from which the audio has to be found.
  EXPECT_EQ(seen, button);
}

TEST_F(TaskFlowTest, AnObjectWithOnStartAnimationFadesAwayInOneSecond) {
  engine::GameObject* g = engine::GameObject::Create("Hint");
  auto* sr = g->AddComponent<engine::SpriteRenderer>();
  g->AddComponent<OnStartAnimation>();
  host.StepSeconds(0.5);
  // The wide bounds only prove that the fade is under way at half time, without fixing its curve.
  EXPECT_GT(sr->color.a, 0.05f);
  EXPECT_LT(sr->color.a, 0.95f);
  // 1.1 s in total, just past the one-second fade.
  host.StepSeconds(0.6);
  EXPECT_NEAR(sr->color.a, 0.0f, 1e-3);
}

}  // namespace

namespace {

// Both changes take effect inside the pointer calls, so no frame is stepped. Leaving restores full
// alpha.
TEST_F(TaskFlowTest, AButtonEffectDimsItsSpriteWhileThePointerIsOver) {
  engine::GameObject* g = engine::GameObject::Create("Shape");
  auto* sr = g->AddComponent<engine::SpriteRenderer>();
  auto* effect = g->AddComponent<ButtonEffect>();
  effect->OnMouseEnter();
  EXPECT_FLOAT_EQ(sr->color.a, 0.75f);
  effect->OnMouseExit();
  EXPECT_FLOAT_EQ(sr->color.a, 1.0f);
}

}  // namespace
