// Taps while a level changes, in every family of level games, on the real lessons: each level is
// solved, and while it leaves every interactive object on screen is tapped, again and again. The
// next level is then the one after, the final scene starts once, and the run posts one statistic
// with its true verdict.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/shell/loading_screen.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/rect_transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "frameworks/stages/mini_game_bootstrap.h"
#include "frameworks/stages/mini_game_controller.h"
#include "frameworks/stages/mini_game_stage.h"
#include "frameworks/tasks/task_scene_hooks.h"
#include "frameworks/utility/id.h"
#include "games/question/game_constructor.h"
#include "games/scene/sequence_move/sequence_move_game_controller.h"
#include "games/scene/sequence_move/target_spot.h"
#include "games/tasks/picture_choice/my_game_manager.h"
#include "games/tasks/toolkit/select/task_select.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using frameworks::stages::MiniGameController;
using frameworks::stages::MiniGameStage;

// The driver behind the families: Play() runs one Family from opening to the posted row, calling
// the family's lambdas with this fixture as argument. The lambdas are built by free functions
// outside the class, so what they use (host, Seconds, the tap helpers, lootboxes_) has to stay
// public.
class LevelChangeInput : public TaskFixture {
 protected:
  // Both removals come before the base teardown because both callbacks point back into this test:
  // the frame hook holds `this` and a Family from an array that is gone once the test body
  // returns, and the lootbox hook holds the fixture by reference. A frame stepped with either
  // still in place would use dead objects.
  void TearDown() override {
    engine::FrameHooks::Remove(finalHook_);
    frameworks::tasks::TaskSceneHooks::Reset();
    TaskFixture::TearDown();
  }

 public:
  using TaskFixture::host;
  using TaskFixture::Seconds;

  // One family's lesson, as the child meets it.
  struct Family {
    const char* name;
    // An assertion that fails inside this lambda only leaves the lambda, so Play() asks
    // HasFatalFailure() after calling it, and again after solve.
    std::function<void(LevelChangeInput&)> open;  // opens the lesson and starts it
    // The level that takes answers now, or -1 while none does (between levels, before, after).
    std::function<int(LevelChangeInput&)> readyLevel;
    std::function<void(LevelChangeInput&, int level)> solve;  // answers the level right
    // Polled at the end of each frame while the family plays. Play() counts the changes from false
    // to true, so it should answer from current state and have no side effects.
    std::function<bool(LevelChangeInput&)> finalShown;        // the final scene is on screen
    int levels;
    // The score and verdict the posted row must carry. The score need not equal the number of
    // levels: the stage runner plays 3 and posts 2.
    int score;
    bool right;
  };

  // Three frames are stepped after loading, so the scene's objects have run before a caller looks
  // for its start button or first level.
  void Open(const std::string& scene) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(scene)) << scene;
    host.Step(3);
  }
  void TapUi(const engine::GameObject* g) {
    ASSERT_NE(g, nullptr);
    kl::test::TapRect(host, g);
  }
  // Steps frames until the condition holds or the frame budget is spent, and returns whether it
  // held. Callers wrap it in an assertion so that a stall fails with a message and does not hang.
  bool Pump(const std::function<bool()>& done, int frames = 900) { return kl::test::PumpUntil(host, done, frames); }

  // Every collider and button a finger could reach now, the exit button aside, until `over`.
  void TapEverything(const std::function<bool()>& over) {
    // The targets are collected first and tapped afterwards, since a tap can change the hierarchy
    // being searched. They are held as Ref, which turns false once its object is destroyed, so a
    // target removed by an earlier tap is skipped below.
    std::vector<engine::Ref<engine::GameObject>> world, ui;
    for (auto* c : engine::GameObject::FindObjectsOfType<engine::Collider2D>())
      if (c->enabled() && c->gameObject()->activeInHierarchy()) world.emplace_back(c->gameObject());
    // Buttons are gathered separately because they are tapped through TapRect, while colliders go
    // through TapWorld.
    for (auto* b : engine::GameObject::FindObjectsOfType<engine::Button>()) {
      bool exit = false;
      // Looks at the button and each of its ancestors. rfind with position 0 is a prefix test, so
      // a button under "ToLauncher Panel" would be left out too. Tapping it would leave the lesson
      // in the middle of the run.
      for (engine::GameObject* g = b->gameObject(); g; g = g->parent()) exit = exit || g->name().rfind("ToLauncher", 0) == 0;
      if (!exit && b->interactable() && b->gameObject()->activeInHierarchy()) ui.emplace_back(b->gameObject());
    }
    // over() is asked again before each tap, not once per round: as soon as the next level takes
    // answers, a further tap would count as an answer to it and spoil the expected score.
    for (const auto& g : world)
      if (g && g->activeInHierarchy() && !over()) kl::test::TapWorld(host, g.get());
    for (const auto& g : ui)
      if (g && g->activeInHierarchy() && !over()) kl::test::TapRect(host, g.get());
  }

  void Play(const Family& f) {
    SCOPED_TRACE(f.name);
    // The families share one signed-in player, so rows from earlier families are already there.
    // Counting from this number makes "one new row" hold for the second family as well as the
    // first.
    const size_t before = backend->Statistics(playerId).size();
    finalStarts_ = 0;
    finalWasShown_ = false;
    // The hook of the previous family goes first. Otherwise it would go on raising the same
    // finalStarts_ counter from the wrong family's finalShown.
    engine::FrameHooks::Remove(finalHook_);
    // Counts rising edges, not frames: shown values of no, yes, yes, no, yes give 2 starts, while
    // a final scene that simply stays up gives 1. The hook is added before open() so that the
    // frames stepped there are watched too.
    finalHook_ = engine::FrameHooks::Add(engine::FramePhase::EndFrame, [this, &f] {
      const bool shown = f.finalShown(*this);
      if (shown && !finalWasShown_) ++finalStarts_;
      finalWasShown_ = shown;
    });
    f.open(*this);
    if (HasFatalFailure()) return;
    for (int level = 0; level < f.levels; ++level) {
      SCOPED_TRACE("level " + std::to_string(level + 1));
      ASSERT_TRUE(Pump([&] { return f.readyLevel(*this) >= 0; })) << "no level takes answers";
      // Pump accepts any level that takes answers, so this line is what catches a skip: after
      // level 0, a tap that carried the game past level 1 would give 2 here where 1 is expected.
      EXPECT_EQ(f.readyLevel(*this), level) << "a level was skipped";
      Seconds(1.5);  // the child looks before answering; the pictures have grown in
      f.solve(*this, level);
      if (HasFatalFailure()) return;
      // The level is leaving: fingers everywhere until the next one takes answers or the end shows.
      const auto over = [&] { return finalStarts_ > 0 || f.readyLevel(*this) >= 0; };
      // At most 12 rounds with 0.15 s between them. The loop relies on readyLevel reading -1 by
      // the time solve returns; if it still named the solved level, over() would be true at once
      // and nothing would be tapped.
      for (int round = 0; round < 12 && !over(); ++round) {
        TapEverything(over);
        Seconds(0.15);
      }
    }
    ASSERT_TRUE(Pump([this] { return finalStarts_ > 0; }, 1200)) << "no final scene";
    EXPECT_EQ(f.readyLevel(*this), -1) << "no level after the last";
    // Three more seconds with the hook still counting, so that a second start caused by a late tap
    // has time to show up.
    Seconds(3);
    EXPECT_EQ(finalStarts_, 1) << "the final scene started again";
    // Waits for the new row first, then gives a duplicate a further second to arrive. The list is
    // read afresh below because the first read would not contain it.
    auto rows = Rows(before + 1);
    Seconds(1);
    rows = backend->Statistics(playerId);
    ASSERT_EQ(rows.size(), before + 1) << "one statistic for the run";
    EXPECT_EQ(rows.back().score, f.score);
    EXPECT_EQ(rows.back().isRight, f.right) << "the run's true verdict";
  }

  int finalStarts_ = 0;
  int lootboxes_ = 0;

 private:
  bool finalWasShown_ = false;
  engine::FrameHooks::Id finalHook_ = 0;
};

// ---- the families

LevelChangeInput::Family SelectionTask() {
  using games::tasks::TaskSelect;
  // The values follow the order of Family's fields: name, open, readyLevel, solve, finalShown,
  // then levels, score and right.
  return {
      "task toolkit: the selection task",
      [](LevelChangeInput& t) {
        // Stands in for loading the lootbox scene: the call is only counted, and finalShown below
        // reads that count as the end of the task. It must be set before the lesson opens.
        frameworks::tasks::TaskSceneHooks::loadLootbox = [&t] { ++t.lootboxes_; };
        t.Open("Select Lesson");
        t.TapUi(engine::GameObject::Find("Canvas/Start Button"));
      },
      [](LevelChangeInput&) {
        auto* task = engine::GameObject::FindObjectOfType<TaskSelect>();
        // An empty _forCheck means there is nothing to answer yet, so the level id is reported
        // only with items present and no change under way.
        return task && !task->LevelChanging() && !task->_forCheck.empty() ? task->_activeLevelId : -1;
      },
      [](LevelChangeInput& t, int) {
        auto* task = engine::GameObject::FindObjectOfType<TaskSelect>();
        // A copy, because the taps below can make the task alter _forCheck while the loop is
        // walking it.
        const auto items = task->_forCheck;
        for (const auto& item : items)
          if (item && item->Required) kl::test::TapWorld(t.host, item->gameObject());
      },
      [](LevelChangeInput& t) { return t.lootboxes_ > 0; },
      2, 2, true,
  };
}

LevelChangeInput::Family PictureChoice() {
  using games::tasks::picture_choice::MyGameElementController;
  using games::tasks::picture_choice::MyGameManager;
  return {
      "picture choice: several answers",
      [](LevelChangeInput& t) { t.Open("Several Answers Lesson"); },
      [](LevelChangeInput&) {
        MyGameManager* g = MyGameManager::Instance.get();
        // levelCounter runs one ahead of the level on screen, so 1 is reported as level 0. The
        // childCount test keeps -1 until the pictures of the level exist.
        return g && !g->inTask && !g->gameEnd && g->parent && g->parent->childCount() > 0 ? g->levelCounter - 1 : -1;
      },
      [](LevelChangeInput& t, int) {
        MyGameManager* g = MyGameManager::Instance.get();
        // Copied before tapping, and looked up by currentLevel. The indices it holds pick from the
        // pieces in the order GetComponentsInChildren returns them.
        const auto right = g->levels[static_cast<size_t>(g->currentLevel)].correctAnswerIndex;
        auto pieces = g->parent->gameObject()->GetComponentsInChildren<MyGameElementController>();
        for (int i : right) kl::test::TapWorld(t.host, pieces[static_cast<size_t>(i)]->gameObject());
        // Several pictures may be right, so the choice is handed in by the check button, after the
        // last picture has been tapped.
        t.TapUi(engine::GameObject::Find("Picture Choice/Game Canvas/Buttons/Check Button"));
      },
      [](LevelChangeInput&) {
        MyGameManager* g = MyGameManager::Instance.get();
        return g && g->gameEnd;
      },
      2, 2, true,
  };
}

LevelChangeInput::Family QuestionSequence() {
  using games::question::GameConstructor;
  return {
      "question sequence: multiple choice",
      [](LevelChangeInput& t) { t.Open("Question Choice Lesson"); },
      [](LevelChangeInput&) {
        auto* l = engine::GameObject::FindObjectOfType<GameConstructor>();
        // currentQuestion counts from 1 here, hence the subtraction. Once finalSceneParent is set
        // no question counts as ready, even if the last one can still be fetched.
        return l && !l->isAnimating() && l->GetCurrentQuestion() && !l->finalSceneParent ? l->currentQuestion - 1 : -1;
      },
      [](LevelChangeInput& t, int level) {
        auto* l = engine::GameObject::FindObjectOfType<GameConstructor>();
        // The right option ids for each question. The third needs both 1 and 3 before the next
        // button is pressed. The id sits on the parent of the option's navigator, not on the
        // navigator itself.
        const std::vector<std::vector<int>> right = {{1}, {1}, {1, 3}};
        for (int id : right[static_cast<size_t>(level)])
          for (const auto& o : l->GetCurrentQuestion()->multipleChoice.optionNavigatorsList)
            if (o && o->gameObject()->parent()->GetComponent<frameworks::utility::ID>()->Id() == id)
              kl::test::TapWorld(t.host, o->gameObject());
        t.TapUi(l->GetNextButton()->gameObject());
      },
      [](LevelChangeInput&) {
        auto* l = engine::GameObject::FindObjectOfType<GameConstructor>();
        return l && l->finalSceneParent;
      },
      3, 3, true,
  };
}

LevelChangeInput::Family StageRunner() {
  // Asks for the current bootstrap on each call, so it gives null before the mini game is there
  // and does not hold on to an old copy. The lambdas below capture it by value because this local
  // ends when the function returns.
  auto copy = [] {
    auto* b = frameworks::stages::MiniGameBootstrap::Current().get();
    return b ? b->miniGame() : nullptr;
  };
  // Paths are relative to the root of the running copy. A null result reaches TapUi's assertion
  // when the intro button is missing.
  auto at = [copy](const std::string& path) {
    engine::GameObject* c = copy();
    return c ? c->FindPath(path) : nullptr;
  };
  return {
      "stage runner: the sample stages",
      [copy, at](LevelChangeInput& t) {
        core::shell::LoadingScreen::LoadMiniGame("MiniGames/Sample Stages");
        // Two waits in order: the copy must carry its controller before the intro can be asked
        // for, and the intro must be the current stage with its entrance finished before its
        // button is tapped.
        ASSERT_TRUE(t.Pump([copy] { return copy() && copy()->GetComponent<MiniGameController>(); }));
        MiniGameController* c = copy()->GetComponent<MiniGameController>();
        ASSERT_TRUE(t.Pump([c] { return MiniGameStage::Current().get() == c->intro() && c->intro()->startAnimationsEnded(); }));
        t.TapUi(at("UI/Intro/Intro Button"));
      },
      [copy](LevelChangeInput&) {
        engine::GameObject* g = copy();
        MiniGameController* c = g ? g->GetComponent<MiniGameController>() : nullptr;
        MiniGameStage* now = MiniGameStage::Current().get();
        // A stage counts as ready only between the end of its entrance and its completion. A
        // current stage that is not in miniGameStages falls through the loop below and gives -1 as
        // well.
        if (!c || !now || !now->startAnimationsEnded() || now->stageCompleted()) return -1;
        const auto& stages = c->miniGameStages();
        for (size_t i = 0; i < stages.size(); ++i)
          if (stages[i].get() == now) return static_cast<int>(i);
        return -1;
      },
      [at](LevelChangeInput& t, int level) {
        if (level == 0) kl::test::TapWorld(t.host, at("Stages/Tap The Apple/Apple"));
        if (level == 1) {
          // The second stage needs two drags, the apple to the left spot and the pear to the right
          // one.
          kl::test::DragWorld(t.host, at("Stages/Fill The Basket/Apple"), at("Stages/Fill The Basket/Basket/Left Spot"), 8);
          kl::test::DragWorld(t.host, at("Stages/Fill The Basket/Pear"), at("Stages/Fill The Basket/Basket/Right Spot"), 8);
        }
        if (level == 2) kl::test::TapWorld(t.host, at("Stages/Tap The Star/Star"));
      },
      [copy](LevelChangeInput&) {
        engine::GameObject* g = copy();
        MiniGameController* c = g ? g->GetComponent<MiniGameController>() : nullptr;
        return c && c->runFinished();
      },
      3, 2, false,  // the runner only adds points
  };
}

LevelChangeInput::Family SceneGame() {
  using games::scene::sequence_move::SequenceMoveGameController;
  using games::scene::sequence_move::TargetSpot;
  return {
      "scene game: sequence moves",
      [](LevelChangeInput& t) {
        t.Open("Sequence Moves Lesson");
        t.TapUi(engine::GameObject::Find("Sequence Moves/Intro Canvas/Intro Panel/Start Button"));
      },
      [](LevelChangeInput&) {
        SequenceMoveGameController* g = SequenceMoveGameController::Instance.get();
        if (!g || g->CheckTaskComplete() || g->currentLevel < 0) return -1;
        auto* level = g->GetCurrentLevel();
        // CurrentTarget moves on from 0 with the first correct tap, so a level stops counting as
        // ready while it is being solved. That lets Play() tell the solved level from the next
        // one.
        if (!level || !level->levelObject || level->CurrentTarget != 0) return -1;
        for (auto* s : level->levelObject->GetComponentsInChildren<TargetSpot>())
          if (s->transform()->localScale().x < 0.5f) return -1;  // still growing in
        return g->currentLevel;
      },
      [](LevelChangeInput& t, int) {
        SequenceMoveGameController* g = SequenceMoveGameController::Instance.get();
        auto* level = g->GetCurrentLevel();
        const int n = static_cast<int>(level->MoveSequence.size());
        // The spots must be tapped in the order of their ID, 0 to n - 1, whatever their order in
        // the hierarchy; hence the search for each step. The pause of 1.1 s lets one move finish
        // before the next tap, and also follows the last one.
        for (int i = 0; i < n; ++i) {
          for (auto* s : level->levelObject->GetComponentsInChildren<TargetSpot>())
            if (s->ID == i) kl::test::TapWorld(t.host, s->gameObject());
          t.Seconds(1.1);
        }
      },
      [](LevelChangeInput&) {
        SequenceMoveGameController* g = SequenceMoveGameController::Instance.get();
        // The repeat panel being visible stands for the end of this game.
        return g && g->RepeatParent && g->RepeatParent->activeInHierarchy();
      },
      2, 2, true,
  };
}

// One player goes through the families in turn. A fatal failure ends the test, because the next
// family would start on top of a half-played lesson.
TEST_F(LevelChangeInput, TapsWhileALevelChangesSkipNoLevelStartNoSecondEndAndKeepTheVerdict) {
  SignIn("fast_fingers");
  const Family families[] = {SelectionTask(), PictureChoice(), QuestionSequence(), StageRunner(), SceneGame()};
  for (const Family& f : families) {
    Play(f);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace tasks_test
