// The sample stage-sequence lesson of the real content, opened as the launcher opens it and
// played with scripted pointer input: taps and drags go through the event system.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/game_shell/exit_button.h"
#include "app/launcher/category.h"
#include "app/launcher/lesson_data.h"
#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "core/shell/loading_screen.h"
#include "engine/audio/audio_source.h"
#include "engine/content/resources.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/host/headless_host.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "frameworks/stages/drag_and_drop_stage.h"
#include "frameworks/stages/game_stages.h"
#include "frameworks/stages/mini_game_bootstrap.h"
#include "frameworks/stages/mini_game_controller.h"
#include "frameworks/stages/mini_game_intro.h"
#include "frameworks/stages/mini_game_outro.h"
#include "frameworks/stages/single_click_stage.h"
#include "stage_test_support.h"
#include "tests/support/app_test_support.h"
#include "tests/support/pointer_script.h"

using namespace frameworks::stages;
using core::lesson_stats::LessonStatistic;

namespace {

// Opens the sample lesson from the app's content as a launcher tile would, plays it with scripted
// taps and drags, and measures its layout. OpenFromLauncher starts the lesson and waits for its
// controller; the lookups then begin at the bootstrap's present copy on each call, so they keep
// working after a restart. While PlayRun plays, an end-of-frame hook records what is on screen,
// and PlayRun compares that record with the expected order at its end. The remaining tests check
// the sizes and spacing of pictures and buttons, and the catalogue entries.
constexpr const char* kGamePath = "MiniGames/Sample Stages";

// Holds the host, the phase record and the post counter that the tests share. The frame hook and
// the player id callback both capture this fixture, so TearDown has to take both away before it is
// destroyed.
class SampleStagesLesson : public ::testing::Test {
 protected:
  void SetUp() override {
    LessonStatistic::Reset();
    core::lesson_stats::ServerRequests::Reset();
    // The backend is the end-to-end tests' business: count the posts, send nothing.
    core::lesson_stats::ServerRequests::signedInPlayerId = [this]() -> std::optional<int> {
      // The count relies on the player id being asked for once per post, which PlayRun checks by
      // expecting exactly one more after each run.
      ++posts;
      return std::nullopt;
    };
    phaseHook = engine::FrameHooks::Add(engine::FramePhase::EndFrame, [this] { RecordPhase(); });
  }
  void TearDown() override {
    engine::FrameHooks::Remove(phaseHook);
    core::lesson_stats::ServerRequests::signedInPlayerId = nullptr;
  }

  // As the launcher's lesson tile does: the lesson id, the requested template, the bootstrap scene.
  void OpenFromLauncher() {
    auto* lesson = engine::Resources::Load<app::launcher::LessonData>("Catalogue/Lessons/SampleStages");
    ASSERT_NE(lesson, nullptr);
    ASSERT_EQ(lesson->miniGamePath, kGamePath);
    // An empty scene path goes with a lesson played from a mini game template; the task lesson in
    // the catalogue test names a scene instead.
    ASSERT_TRUE(lesson->scenePath.empty());
    core::shell::LoadingScreen::LoadMiniGame(lesson->miniGamePath);
    // This is the id 103 that PlayRun still expects to be current after the outro.
    LessonStatistic::SetCurrentLessonId(lesson->lessonId);
    ASSERT_TRUE(StepUntil([this] { return Controller() != nullptr; }));
  }

  // The condition is called once more for the return value even when it has just ended the loop,
  // so it must give the same answer twice and change nothing.
  bool StepUntil(const std::function<bool()>& done, int limit = 1200) {
    for (int i = 0; i < limit && !done(); ++i) host.Step();
    return done();
  }

  // Null before the bootstrap exists. RecordPhase depends on this, because its hook already runs
  // on frames before the lesson is open.
  engine::GameObject* Copy() {
    MiniGameBootstrap* b = MiniGameBootstrap::Current().get();
    return b ? b->miniGame() : nullptr;
  }
  MiniGameController* Controller() {
    engine::GameObject* copy = Copy();
    return copy ? copy->GetComponent<MiniGameController>() : nullptr;
  }
  // A wrong path is reported as a non-fatal failure that names it, and null is returned. Callers
  // that use the result at once rely on the path being there.
  engine::GameObject* At(const std::string& path) {
    engine::GameObject* copy = Copy();
    engine::GameObject* g = copy ? copy->FindPath(path) : nullptr;
    EXPECT_NE(g, nullptr) << path;
    return g;
  }
  // Null when the object is missing or carries no stage; WaitUntilReady turns either into a failed
  // wait without stepping.
  MiniGameStage* Stage(const std::string& name) {
    engine::GameObject* g = At("Stages/" + name);
    return g ? g->GetComponent<MiniGameStage>() : nullptr;
  }
  // Steps until `stage` is the current stage and takes input.
  bool WaitUntilReady(MiniGameStage* stage) {
    return stage && StepUntil([stage] { return MiniGameStage::Current().get() == stage && stage->startAnimationsEnded(); });
  }

  // What the child sees at the end of each frame: a result popup, else the current stage while its
  // object is shown, else nothing. Kept without repeats.
  void RecordPhase() {
    engine::GameObject* copy = Copy();
    if (!copy) return;
    std::string phase;
    engine::GameObject* right = copy->FindPath("UI/Answer Popup/Right Popup");
    engine::GameObject* wrong = copy->FindPath("UI/Answer Popup/Wrong Popup");
    MiniGameStage* current = MiniGameStage::Current().get();
    // A popup wins over the stage, which stays current underneath it. That is why a scored stage
    // appears in the record both before and after its popup.
    if (right && right->activeInHierarchy())
      phase = "right popup";
    else if (wrong && wrong->activeInHierarchy())
      phase = "wrong popup";
    else if (current && current->gameObject()->activeInHierarchy())
      phase = current->name();
    // Frames that show nothing are skipped and do not break a repeat: Intro, Intro, nothing, Intro
    // gives a single entry.
    if (!phase.empty() && (phases.empty() || phases.back() != phase)) phases.push_back(phase);
  }

  // Gives the pointer position for a world point that has no object of its own, such as the empty
  // sky.
  static engine::Vector2 Screen(engine::Vector3 world) { return kl::test::ScreenPointOf(world); }

  // One whole run on the copy now playing, from its intro to its outro.
  void PlayRun() {
    // Each run is compared on its own, so the record of an earlier run must go. If the intro was
    // already recorded, the next frame records it again because the list is empty.
    phases.clear();
    // The counter is never reset within a test, so a second run can only be checked against its
    // value at the start of that run.
    int postsBefore = posts;
    MiniGameController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    MiniGameIntro* intro = controller->intro();
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(controller->miniGameStages().size(), 3u);

    // Intro: the board and the stages stay hidden until its button is pressed.
    ASSERT_TRUE(WaitUntilReady(intro));
    EXPECT_FALSE(At("Board")->activeSelf());
    // Taken before the button press, so that the id can be seen to change once the intro has
    // closed.
    const auto runBefore = LessonStatistic::RunId();
    host.Step(30);
    EXPECT_EQ(MiniGameStage::Current().get(), intro) << "the intro waits for its button";
    kl::test::TapRect(host, At("UI/Intro/Intro Button"));

    // A scored single tap: only the apple counts.
    MiniGameStage* tapApple = Stage("Tap The Apple");
    ASSERT_TRUE(WaitUntilReady(tapApple));
    EXPECT_FALSE(intro->gameObject()->activeSelf());
    EXPECT_TRUE(LessonStatistic::HasStart);
    EXPECT_NE(LessonStatistic::RunId(), runBefore) << "a new start is stamped when the intro closes";
    EXPECT_EQ(LessonStatistic::Score, 0) << "the earlier run's points are cleared";
    EXPECT_TRUE(At("Board")->activeSelf());
    auto* music = At("UI/Stage Audio/Music")->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(music->isPlaying() && music->loop) << "the background tune plays";
    // The misses come before the hit, since the right tap completes the stage.
    kl::test::TapWorld(host, At("Stages/Tap The Apple/Pear"));
    kl::test::TapWorld(host, At("Stages/Tap The Apple/Banana"));
    kl::test::TapAt(host, Screen({0, 3.5f, 0}));  // the empty sky
    host.Step(5);
    EXPECT_FALSE(tapApple->stageCompleted()) << "wrong taps do nothing";
    EXPECT_EQ(LessonStatistic::Score, 0);
    kl::test::TapWorld(host, At("Stages/Tap The Apple/Apple"));
    // Completion is read straight after the tap, while the point is checked only when the next
    // stage is ready.
    EXPECT_TRUE(tapApple->stageCompleted());
    EXPECT_TRUE(tapApple->stageResult());

    // A scored drag and drop: both fruits into the basket; a drop beside it leaves the piece there.
    MiniGameStage* fillBasket = Stage("Fill The Basket");
    ASSERT_TRUE(WaitUntilReady(fillBasket));
    EXPECT_EQ(LessonStatistic::Score, 1);
    engine::GameObject* apple = At("Stages/Fill The Basket/Apple");
    engine::GameObject* pear = At("Stages/Fill The Basket/Pear");
    engine::GameObject* leftSpot = At("Stages/Fill The Basket/Basket/Left Spot");
    engine::GameObject* rightSpot = At("Stages/Fill The Basket/Basket/Right Spot");
    ASSERT_TRUE(apple && pear && leftSpot && rightSpot);
    auto* appleDrag = apple->GetComponent<DragAndDropElement>();
    // This drop ends at (0, 1.5), away from both spots, so the piece must stay there unplaced.
    kl::test::DragAt(host, kl::test::ScreenPointOfWorld(apple), Screen({0, 1.5f, 0}), 8);
    EXPECT_FALSE(appleDrag->placedOnTarget);
    EXPECT_NEAR(apple->transform()->position().x, 0, 0.05f) << "the piece followed the finger and stayed";
    EXPECT_NEAR(apple->transform()->position().y, 1.5f, 0.05f);
    EXPECT_FALSE(fillBasket->stageCompleted());
    // The apple starts from where the missed drop left it, so this also shows that such a piece
    // can be picked up again.
    kl::test::DragWorld(host, apple, leftSpot, 8);
    EXPECT_TRUE(appleDrag->placedOnTarget);
    EXPECT_EQ(apple->parent(), leftSpot) << "a placed piece goes into the basket";
    EXPECT_FALSE(fillBasket->stageCompleted()) << "one piece is still out";
    kl::test::DragWorld(host, apple, At("Stages/Fill The Basket/Pear"), 4);  // a placed piece stays put
    EXPECT_EQ(apple->parent(), leftSpot);
    // The pear is the last piece out, so placing it completes the stage.
    kl::test::DragWorld(host, pear, rightSpot, 8);
    EXPECT_TRUE(pear->GetComponent<DragAndDropElement>()->placedOnTarget);
    EXPECT_TRUE(fillBasket->stageCompleted());
    EXPECT_TRUE(fillBasket->stageResult());

    // An unscored single tap: no point and no popup.
    MiniGameStage* tapStar = Stage("Tap The Star");
    ASSERT_TRUE(WaitUntilReady(tapStar));
    // Points go by stage and not by piece: one for the apple tap and one for the basket, although
    // the basket took two fruits.
    EXPECT_EQ(LessonStatistic::Score, 2);
    kl::test::TapAt(host, Screen({5, 2.5f, 0}));
    host.Step(5);
    EXPECT_FALSE(tapStar->stageCompleted());
    kl::test::TapWorld(host, At("Stages/Tap The Star/Star"));
    EXPECT_TRUE(tapStar->stageCompleted());
    // An unscored stage completes without a positive result, and the expected phases below show no
    // popup after it.
    EXPECT_FALSE(tapStar->stageResult());

    // Outro: statistics complete and posted once.
    ASSERT_TRUE(StepUntil([controller] { return controller->runFinished(); }));
    // The runner does not wait for the outro's pop-in; the restart does.
    MiniGameOutro* outro = controller->outro();
    // The run can be finished while the outro is still popping in. Waiting here for every start
    // animation, hidden children included, means the caller's restart press has nothing left to
    // wait for.
    ASSERT_TRUE(StepUntil([outro] {
      if (MiniGameStage::Current().get() != outro) return false;
      for (IStartAnimation* a : outro->gameObject()->GetComponentsInChildren<IStartAnimation>(true))
        if (!a->AnimationCompleted()) return false;
      return true;
    }));
    EXPECT_FALSE(At("Board")->activeSelf());
    // The live score is already back at 0 by now, so the 2 points of the run have to be read from
    // what was posted.
    EXPECT_EQ(stages_test::PostedScore(), 2) << "the run went to the outbox with both points";
    EXPECT_EQ(LessonStatistic::Score, 0);
    EXPECT_EQ(LessonStatistic::CurrentLessonId, 103);
    EXPECT_EQ(posts, postsBefore + 1);

    // Each of the two scored stages gives three entries, the stage, its popup and the stage again;
    // the intro, the star stage and the outro give one each, nine in all.
    const std::vector<std::string> expected = {"Intro",           "Tap The Apple", "right popup",
                                               "Tap The Apple",   "Fill The Basket", "right popup",
                                               "Fill The Basket", "Tap The Star",  "Outro"};
    EXPECT_EQ(phases, expected);
  }

  // Uses the app's own content and not a fixture, so a change to the sample lesson's objects,
  // names or positions can fail these tests.
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  engine::FrameHooks::Id phaseHook = 0;
  std::vector<std::string> phases;
  int posts = 0;
  kl::test::TempAppData appData{"sample_stages"};  // the statistics outbox lives there
};

TEST_F(SampleStagesLesson, PlaysThroughWithTapsAndDragsAndRestartsFromAFreshCopy) {
  // Cross-multiplied to stay in whole numbers: for 1920 by 1080 both sides are 17280.
  ASSERT_EQ(engine::Screen::width() * 9, engine::Screen::height() * 16) << "a 16:9 landscape window";
  OpenFromLauncher();
  // Opening the lesson stamps no start; PlayRun sees the start only after the intro has closed.
  EXPECT_FALSE(LessonStatistic::HasStart);
  ASSERT_EQ(engine::GameObject::FindObjectsOfType<app::game_shell::ExitButton>().size(), 1u);
  PlayRun();
  // A fatal assertion inside PlayRun leaves only PlayRun, so the test has to stop itself before it
  // goes on with a run that never reached the outro.
  if (HasFatalFailure()) return;

  // Taken before the press, because afterwards Copy may already return the replacement.
  engine::Ref<engine::GameObject> firstCopy(Copy());
  kl::test::TapRect(host, At("UI/Outro/Restart Button"));
  ASSERT_TRUE(StepUntil([&firstCopy] { return !firstCopy; })) << "the restart replaces the copy";
  host.Step();
  ASSERT_NE(Controller(), nullptr);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<MiniGameController>(true).size(), 1u);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<app::game_shell::ExitButton>(true).size(), 1u)
      << "the fresh copy brings its own exit button and the old one went with the old copy";
  EXPECT_EQ(MiniGameStage::Current().get(), Controller()->intro());

  // The fresh copy plays again from the start, with fresh pieces and a fresh score.
  PlayRun();
}

// Every target a finger aims at is big enough and clear of the others, inside a 16:9 view.
TEST_F(SampleStagesLesson, TapAndDragTargetsAreLargeAndApart) {
  OpenFromLauncher();
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  // 48 dp at two pixels per dp on a 1080-pixel-high screen.
  const float minPixels = 96;
  for (const auto& stage : Controller()->miniGameStages()) {
    SCOPED_TRACE(stage->name());
    std::vector<std::pair<engine::Vector2, engine::Vector2>> boxes;  // screen min, max
    // The lesson is still at its intro with the stages hidden, so inactive children are asked for
    // as well.
    for (engine::SpriteRenderer* sr : stage->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
      engine::Bounds b = sr->bounds();
      // Screen y grows upward like world y, so the box's minimum corner gives the lower left pixel
      // and its maximum the upper right. On a screen 1080 pixels high the upper limit below comes
      // to 810.
      engine::Vector3 lo = camera->WorldToScreenPoint(b.min());
      engine::Vector3 hi = camera->WorldToScreenPoint(b.max());
      EXPECT_GE(hi.x - lo.x, minPixels) << sr->name();
      EXPECT_GE(hi.y - lo.y, minPixels) << sr->name();
      EXPECT_GE(lo.x, 0) << sr->name();
      EXPECT_GE(lo.y, 0) << sr->name();
      EXPECT_LE(hi.x, static_cast<float>(engine::Screen::width())) << sr->name();
      // Below the instruction line across the top of the screen.
      EXPECT_LE(hi.y, static_cast<float>(engine::Screen::height()) * 0.75f) << sr->name();
      boxes.push_back({{lo.x, lo.y}, {hi.x, hi.y}});
    }
    // Without this a stage with no pictures would pass, as the loops would have nothing to check.
    EXPECT_GE(boxes.size(), 1u);
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        // Two boxes are apart when one ends before the other begins on at least one axis. Touching
        // edges are allowed: x from 100 to 300 and x from 300 to 500 count as apart.
        bool apart = boxes[i].second.x <= boxes[j].first.x || boxes[j].second.x <= boxes[i].first.x ||
                     boxes[i].second.y <= boxes[j].first.y || boxes[j].second.y <= boxes[i].first.y;
        EXPECT_TRUE(apart) << "pictures " << i << " and " << j << " overlap";
      }
  }
}

// The buttons along the top and in the overlays are big enough and clear of each stage's instruction.
TEST_F(SampleStagesLesson, ButtonsAreLargeAndClearOfTheInstructions) {
  OpenFromLauncher();
  ASSERT_TRUE(WaitUntilReady(Controller()->intro())) << "measured once the intro has popped in";
  // Takes corner 0 as the minimum and corner 2 as the maximum, which holds for rectangles that are
  // not rotated or flipped. The corners are used as pixels without a camera, so the canvas must be
  // laid out in screen units. The object must have a RectTransform.
  auto screenRect = [](engine::GameObject* g) {
    engine::Vector3 c[4];
    dynamic_cast<engine::RectTransform*>(g->transform())->GetWorldCorners(c);
    return std::pair<engine::Vector2, engine::Vector2>{{c[0].x, c[0].y}, {c[2].x, c[2].y}};
  };
  // The comparisons are strict, so rectangles that share only an edge do not overlap.
  auto overlap = [](const auto& a, const auto& b) {
    return a.first.x < b.second.x && b.first.x < a.second.x && a.first.y < b.second.y && b.first.y < a.second.y;
  };
  // The order matters: the loops below take the first three as the buttons that must be clear of
  // each other and of the titles. The last two are checked only for size and screen edges.
  const std::vector<std::string> buttons = {"UI/ToLauncher Button", "UI/Stage Audio/Music Button",
                                            "UI/Stage Audio/Intro Audio Button", "UI/Intro/Intro Button",
                                            "UI/Outro/Restart Button"};
  for (const std::string& path : buttons) {
    engine::GameObject* g = At(path);
    ASSERT_NE(g, nullptr);
    auto r = screenRect(g);
    EXPECT_GE(r.second.x - r.first.x, 96) << path;
    EXPECT_GE(r.second.y - r.first.y, 96) << path;
    EXPECT_GE(r.first.x, 0) << path;
    EXPECT_LE(r.second.x, static_cast<float>(engine::Screen::width())) << path;
    EXPECT_LE(r.second.y, static_cast<float>(engine::Screen::height())) << path;
  }
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = i + 1; j < 3; ++j) EXPECT_FALSE(overlap(screenRect(At(buttons[i])), screenRect(At(buttons[j]))));
  for (const auto& stage : Controller()->miniGameStages()) {
    engine::GameObject* title = stage->gameObject()->FindPath("Title Canvas/Title");
    ASSERT_NE(title, nullptr) << stage->name();
    for (size_t i = 0; i < 3; ++i)
      EXPECT_FALSE(overlap(screenRect(title), screenRect(At(buttons[i])))) << stage->name() << " / " << buttons[i];
  }
}

// The catalogue offers both sample lessons under Math, each pointing at content that exists and
// promising as many points as the lesson can give.
TEST_F(SampleStagesLesson, TheCatalogueListsBothSamplesWithTheirPoints) {
  auto* math = engine::Resources::Load<app::launcher::CategoryData>("Catalogue/Categories/Math");
  ASSERT_NE(math, nullptr);
  std::vector<std::string> ids;
  // An empty reference becomes the word missing, so the check below can report it and nothing
  // reads through a null lesson.
  for (const auto& lesson : math->lessons) ids.push_back(lesson ? std::to_string(lesson->lessonId) : "missing");
  for (const char* id : {"103", "104"}) EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  EXPECT_EQ(std::find(ids.begin(), ids.end(), "missing"), ids.end());

  auto* stages = engine::Resources::Load<app::launcher::LessonData>("Catalogue/Lessons/SampleStages");
  auto* task = engine::Resources::Load<app::launcher::LessonData>("Catalogue/Lessons/SampleTask");
  ASSERT_TRUE(stages && task);
  EXPECT_TRUE(stages->lessonIcon && task->lessonIcon);
  EXPECT_EQ(task->scenePath, "Sample Task Lesson");
  EXPECT_EQ(task->maxScore, 2);
  // A scene name that is not in the build gives a negative index.
  EXPECT_GE(engine::SceneManager::GetBuildIndexByName(task->scenePath), 0) << "the task scene is in the build";
  for (const auto& name : {stages->localizedName.ru, stages->localizedName.uz, stages->localizedName.en,
                           task->localizedName.ru, task->localizedName.uz, task->localizedName.en})
    EXPECT_FALSE(name.empty());

  // The stages can be counted only in a built copy, so the lesson is opened here, after the
  // catalogue checks.
  OpenFromLauncher();
  int scored = 0;
  // One point per scoring stage: the apple and the basket count and the star does not, which gives
  // the 2 points seen in the play-through.
  for (const auto& stage : Controller()->miniGameStages()) scored += stage->hasScorePoint ? 1 : 0;
  EXPECT_EQ(stages->maxScore, scored);
}

}  // namespace
