/*
 * Plays six lessons by tapping, waiting on each game's own state fields between steps. Each play
 * method counts the player's statistics before it opens the lesson, so that only the rows added
 * since are judged at the end. The calculator and the four pictures go through a start button and
 * end on the shared final scene; the picture-choice games are opened directly, reached through
 * their static Instance, and end on their replay button. Right answers are read from the running
 * game, so the taps follow its level data, while most expected scores are fixed here.
 */
#pragma once
// The calculator, the picture-choice games and four pictures one word played
// from the launcher with scripted taps to their ends, with their statistics in the local
// backend. Written once for the headless and the desktop host.
#include <algorithm>
#include <string>
#include <vector>

#include "games/tasks/calculator/calculator_game.h"
#include "games/tasks/four_pictures/four_word_one_picture.h"
#include "games/tasks/four_pictures/letter_cells.h"
#include "games/tasks/picture_choice/comparison_game.h"
#include "games/tasks/picture_choice/learn_figures_game.h"
#include "games/tasks/picture_choice/my_game_manager.h"
#include "games/tasks/picture_choice/position_in_space_game.h"
#include "tests/e2e/task_games_road.h"

namespace e2e {

// The id that opens a lesson is also compared with exerciseId in the rows it posts.
inline constexpr int kCalculatorLessonId = 661;
inline constexpr int kFourPicturesLessonId = 662;
inline constexpr int kFourPicturesCategoryId = 2;
inline constexpr int kSeveralAnswersLessonId = 663;
inline constexpr int kFiguresLessonId = 664;
inline constexpr int kPositionLessonId = 665;
inline constexpr int kComparisonLessonId = 666;
// Same value as kLogicCategoryId of the task games road, so both sets of lessons open from one
// category.
inline constexpr int kPictureChoiceLogicCategoryId = 31;

// Start and final-scene checks come from TaskGamesRoad. Its base depends on the template
// parameter, so inherited names are not found by plain lookup: they need `this->` or one of the
// using lines below.
template <class Road>
class TasksCRoad : public TaskGamesRoad<Road> {
 protected:
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;

  // The colour without its alpha, which the task's fade-in owns while it runs.
  static bool SameHue(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

  // Taps the calculator's keys for `digits` ('<' is the erase key).
  void TypeOnKeypad(const std::string& digits) {
    // "12<" taps Key 1, Key 2 and Erase Key, with three frames run after each tap.
    for (char c : digits) {
      const std::string key = c == '<' ? "Erase Key" : std::string("Key ") + c;
      this->Tap(engine::GameObject::Find("Calculator Task/" + key));
      Frames(3);
    }
  }

  // The calculator: a wrong digit lights the indicator and is erased, four examples answered
  // (two points at two answers a point), then the bar runs out.
  void PlayCalculatorLesson(int player) {
    using games::tasks::calculator::CalculatorGame;
    const size_t before = this->backend->Statistics(player).size();
    auto* task = this->template StartTaskLesson<CalculatorGame>(kMathCategoryId, kCalculatorLessonId, "Calculator Lesson");
    ASSERT_NE(task, nullptr);
    engine::Ref<CalculatorGame> live(task);
    // In this game _inTask is true while an answer can be typed; in the other games below inTask
    // is false when they are ready.
    ASSERT_TRUE(PumpUntil([&live] { return live && live->_inTask && live->gameObject()->activeInHierarchy(); }, 600));
    Frames(20);
    Page("first_example");
    for (int n = 0; n < 4; ++n) {
      SCOPED_TRACE("example " + std::to_string(n + 1));
      ASSERT_TRUE(PumpUntil([&live] { return !live || live->_inTask; }, 600));
      // Read anew for each example, after _inTask has come true, and typed as decimal text.
      const std::string answer = std::to_string(live->_result);
      if (n == 0) {
        // A first digit that cannot start the answer.
        const char wrong = answer[0] == '9' ? '8' : '9';
        // For the answer 12 the wrong key is 9; for 95 it is 8.
        TypeOnKeypad(std::string(1, wrong));
        Frames(4);
        EXPECT_TRUE(SameHue(live->indicatorController->color(), live->red));
        Page("wrong_digit");
        TypeOnKeypad("<");
        Frames(4);
        EXPECT_TRUE(SameHue(live->indicatorController->color(), live->indicatorController->IndicatorColorOff));
      }
      TypeOnKeypad(answer);
      // The last digit alone ends the example; no check key is pressed. The score counter must
      // then reach n + 1, which is 1 after the first example, before the next round waits for
      // _inTask again.
      ASSERT_TRUE(PumpUntil([&live] { return !live || !live->_inTask; }, 60)) << "the answer was not taken";
      if (n == 1) Page("right_answer");
      ASSERT_TRUE(PumpUntil([&live, n] { return !live || live->_score_Counter == n + 1; }, 300));
    }
    // The bar runs out: no more answers.
    ASSERT_TRUE(PumpUntil([&live] { return !live || (!live->_inTask && live->_remainingTime <= 0); }, 4000));
    this->ExpectFinalSceneAndRows(player, before, kCalculatorLessonId, {2});
  }

  // The shown tile of the level with this letter.
  static engine::GameObject* TileWith(games::tasks::four_pictures::FourWordOnePicture& game, char32_t c) {
    // Returns the first match in the level. For a letter that occurs twice in a word, the second
    // call therefore depends on what the first tap did to its tile.
    for (auto* tile : game._currentLevelParent->gameObject()->template GetComponentsInChildren<
                      games::tasks::four_pictures::CharSelectController>())
      if (tile->curChar == c) return tile->gameObject();
    return nullptr;
  }

  // Four pictures one word: the first word spelt backwards shakes and is taken back box by box,
  // then every level's word is spelt.
  void PlayFourPicturesLesson(int player) {
    using games::tasks::four_pictures::FourWordOnePicture;
    const size_t before = this->backend->Statistics(player).size();
    auto* task = this->template StartTaskLesson<FourWordOnePicture>(kFourPicturesCategoryId, kFourPicturesLessonId,
                                                                    "Four Pictures Lesson");
    ASSERT_NE(task, nullptr);
    engine::Ref<FourWordOnePicture> live(task);
    // The count comes from the running game and is also the expected score: three levels must give
    // one row of 3.
    const int levels = static_cast<int>(live->fourWordOnePictureLevels.size());
    ASSERT_GE(levels, 2);
    for (int n = 0; n < levels; ++n) {
      SCOPED_TRACE("level " + std::to_string(n + 1));
      ASSERT_TRUE(PumpUntil([&live, n] { return live && live->_currentLevel == n && live->_currentLevelParent && !live->inTask; }, 900));
      Frames(10);
      // A copy, so the loops below keep spelling this level's word even if the last tap moves the
      // game on.
      const std::u32string word = live->correctAnswer;
      if (n == 0) {
        Page("level_1");
        // CAT is tapped as T, A, C. The first level's word must not read the same both ways, or
        // the game would take it and the check on _currentLevel below would fail.
        for (auto it = word.rbegin(); it != word.rend(); ++it) {
          this->TapWorld(TileWith(*live, *it));
          Frames(3);
        }
        Frames(8);
        Page("wrong_word_shakes");
        // The boxes are tapped only once inTask is false again, when the shaking is over.
        ASSERT_TRUE(PumpUntil([&live] { return !live->inTask; }, 300));
        EXPECT_EQ(live->_currentLevel, 0) << "a word spelt backwards is wrong";
        for (size_t i = 0; i < word.size(); ++i) {
          // The answer boxes follow the pictures among the level's children: with a _picsCount of
          // 4, a three-letter word has its boxes at 4, 5 and 6.
          this->TapWorld(live->LevelChild(live->_picsCount + static_cast<int>(i)));
          Frames(3);
        }
        // Typed gives one underscore for each empty box, so "___" for three letters.
        EXPECT_EQ(live->Typed(), std::string(word.size(), '_'));
      }
      for (size_t i = 0; i < word.size(); ++i) {
        this->TapWorld(TileWith(*live, word[i]));
        Frames(3);
        // True one letter before the end: at i = 2 in a word of four. The addition avoids size() -
        // 2, which would wrap round for a one-letter word.
        if (i + 2 == word.size()) Page("level_" + std::to_string(n + 1) + "_almost");
      }
      // The last letter submits the word. After the last level the counter equals `levels`, or the
      // task is already gone; both end the wait.
      ASSERT_TRUE(PumpUntil([&live, n] { return !live || live->_currentLevel == n + 1; }, 120)) << "the word was not taken";
    }
    this->ExpectFinalSceneAndRows(player, before, kFourPicturesLessonId, {levels});
  }

  // A picture-choice game's end: its replay button shown, one row with this score, then the
  // exit sends nothing more.
  void ExpectReplayAndOneRow(int player, size_t before, int lessonId, engine::Ref<engine::Transform> replay, int score) {
    // The button has to exist before the game ends; its becoming active in the hierarchy is what
    // marks the end.
    ASSERT_NE(replay, nullptr);
    ASSERT_TRUE(PumpUntil([&replay] { return replay && replay->gameObject()->activeInHierarchy(); }, 900))
        << "no replay button";
    Frames(70);
    Page("end_screen");
    auto rows = this->RowsOnceThere(player, before + 1);
    ASSERT_EQ(rows.size(), before + 1);
    // With exactly one row added, the last row is the one this lesson posted.
    EXPECT_EQ(rows.back().exerciseId, lessonId);
    EXPECT_EQ(rows.back().score, score);
    EXPECT_TRUE(rows.back().isRight);
    this->ExitToTheLauncher();
    Frames(30);
    EXPECT_EQ(this->backend->Statistics(player).size(), before + 1) << "posted again on the way out";
  }

  // Several answers: a wrong piece marked and taken back, then every right piece of each level.
  void PlaySeveralAnswersLesson(int player) {
    using games::tasks::picture_choice::MyGameElementController;
    using games::tasks::picture_choice::MyGameManager;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kPictureChoiceLogicCategoryId, kSeveralAnswersLessonId, "Several Answers Lesson");
    engine::GameObject* check = engine::GameObject::Find("Picture Choice/Game Canvas/Buttons/Check Button");
    ASSERT_NE(check, nullptr);
    for (int n = 0; n < 2; ++n) {
      SCOPED_TRACE("level " + std::to_string(n + 1));
      // levelCounter counts from 1, so the first round waits for 1. The child count makes sure the
      // pieces have been built before they are collected.
      ASSERT_TRUE(PumpUntil([n] {
        auto* g = MyGameManager::Instance.get();
        return g && !g->inTask && g->levelCounter == n + 1 && g->parent->childCount() > 0;
      }, 900));
      engine::Ref<MyGameManager> game = MyGameManager::Instance;
      Frames(20);
      // The right indexes are used in two ways: compared with a piece's own index to find a wrong
      // one, and as positions in `pieces` to tap the right ones. The pieces must therefore come in
      // index order.
      const auto& right = game->levels[static_cast<size_t>(game->currentLevel)].correctAnswerIndex;
      auto pieces = game->parent->gameObject()->template GetComponentsInChildren<MyGameElementController>();
      if (n == 0) {
        Page("level_1");
        for (auto* p : pieces)
          if (std::find(right.begin(), right.end(), p->index) == right.end()) {
            this->TapWorld(p->gameObject());
            Frames(3);
            // Green means selected, not right: a wrong piece turns green too. The second tap turns
            // it white again, so that only right pieces are marked when the check button is
            // pressed.
            EXPECT_EQ(p->backFon->color, engine::Color(0, 1, 0, 1));
            Page("wrong_piece_marked");
            this->TapWorld(p->gameObject());
            Frames(3);
            EXPECT_EQ(p->backFon->color, engine::Color(1, 1, 1, 1));
            break;
          }
      }
      for (int i : right) {
        this->TapWorld(pieces[static_cast<size_t>(i)]->gameObject());
        Frames(3);
      }
      Page("level_" + std::to_string(n + 1) + "_marked");
      this->Tap(check);
      // The message shows that the check passed; the next round then waits for levelCounter to
      // move on.
      ASSERT_TRUE(PumpUntil([&game] { return game && game->correctAnswerText->gameObject()->activeSelf(); }, 300))
          << "no right-answer message";
      Frames(20);
      if (n == 0) Page("right_message");
    }
    ExpectReplayAndOneRow(player, before, kSeveralAnswersLessonId, MyGameManager::Instance->replayButton, 2);
  }

  // The one-answer games: the picture with each level's right index (a wrong one first on the
  // first level, which the right one then replaces), or a wrong pick where `wrongLevel` says.
  template <class Game, class Picture, class IndexOf, class LevelOf>
  void PlayOneAnswer(Game& game, engine::GameObject* check, int levels, int wrongLevel, IndexOf indexOf, LevelOf levelOf,
                     const std::vector<int>& rightIndex) {
    engine::Ref<Game> live(&game);
    for (int k = 0; k < levels; ++k) {
      SCOPED_TRACE("level " + std::to_string(k + 1));
      // levelOf turns each game's own counter into one that starts at 0, to match k.
      ASSERT_TRUE(PumpUntil([&live, &levelOf, k] { return live && !live->inTask && levelOf(*live) == k; }, 900));
      Frames(10);
      // Only the k-th child of Levels is searched, so the order of the levels in the scene must
      // match the order of rightIndex.
      engine::GameObject* level = live->gameObject()->FindChild("Game Canvas")->FindChild("Levels")->transform()->GetChild(
          static_cast<size_t>(k))->gameObject();
      auto pictures = level->template GetComponentsInChildren<Picture>();
      Picture* rightOne = nullptr;
      Picture* wrongOne = nullptr;
      // The conditional picks which of the two pointers to set, and later pictures overwrite
      // earlier ones. With indexes 0, 1, 2 and 1 as the right one, rightOne is picture 1 and
      // wrongOne ends as picture 2.
      for (auto* p : pictures) (indexOf(*p) == rightIndex[static_cast<size_t>(k)] ? rightOne : wrongOne) = p;
      if (k == 0 && wrongOne) {
        this->Tap(wrongOne->gameObject());
        Frames(3);
        Page("level_1_wrong_selected");
      }
      // A negative right index skips the pick, and the check is pressed with the selection as it
      // stands.
      if (rightIndex[static_cast<size_t>(k)] >= 0) {
        Picture* pick = k == wrongLevel ? wrongOne : rightOne;
        ASSERT_NE(pick, nullptr);
        this->Tap(pick->gameObject());
        Frames(3);
        Page("level_" + std::to_string(k + 1) + "_selected");
      }
      this->Tap(check);
      // inTask turns true while the game handles the check. Waiting for it here keeps the next
      // round from taking the old ready state for a new one.
      ASSERT_TRUE(PumpUntil([&live] { return !live || live->inTask; }, 10)) << "the check was not taken";
      if (k == wrongLevel) {
        Frames(50);
        Page("wrong_verdict");
      }
    }
  }

  void PlayFiguresLesson(int player) {
    using games::tasks::picture_choice::GameLearnFigures;
    using games::tasks::picture_choice::GameLearnFiguresElementController;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kMathCategoryId, kFiguresLessonId, "Figures Lesson");
    ASSERT_TRUE(PumpUntil([] { return GameLearnFigures::Instance && !GameLearnFigures::Instance->inTask; }, 900));
    GameLearnFigures& game = *GameLearnFigures::Instance;
    // The call below plays exactly three levels, so the game must have as many.
    ASSERT_EQ(game.maxLevel, 3);
    // A wrongLevel of -1 matches no level, so each of the three is answered right and the score is
    // 3. currentLevel already starts at 0 here.
    PlayOneAnswer<GameLearnFigures, GameLearnFiguresElementController>(
        game, engine::GameObject::Find("Figures/Game Canvas/Button Place/Check Button"), 3, -1,
        [](GameLearnFiguresElementController& p) { return p.currentElementIndex; },
        [](GameLearnFigures& g) { return g.currentLevel; }, game.correctAnswerIndex);
    // A fatal assertion inside PlayOneAnswer only leaves that method, so the failure has to be
    // tested here before going on.
    if (::testing::Test::HasFatalFailure()) return;
    ExpectReplayAndOneRow(player, before, kFiguresLessonId, GameLearnFigures::Instance->restartButton, 3);
  }

  void PlayPositionLesson(int player) {
    using games::tasks::picture_choice::PositionInSpaceElementController;
    using games::tasks::picture_choice::PositionInSpaceGameManager;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kPictureChoiceLogicCategoryId, kPositionLessonId, "Position Lesson");
    ASSERT_TRUE(PumpUntil([] { return PositionInSpaceGameManager::Instance && !PositionInSpaceGameManager::Instance->inTask; }, 900));
    PositionInSpaceGameManager& game = *PositionInSpaceGameManager::Instance;
    // currentGameLevel starts at 1, hence the subtraction. No level is answered wrong, so three
    // points are expected.
    PlayOneAnswer<PositionInSpaceGameManager, PositionInSpaceElementController>(
        game, engine::GameObject::Find("Position In Space/Game Canvas/Button Placeholder/Check Button"), 3, -1,
        [](PositionInSpaceElementController& p) { return p.index; },
        [](PositionInSpaceGameManager& g) { return g.currentGameLevel - 1; }, game.correctAnswerIndex);
    if (::testing::Test::HasFatalFailure()) return;
    ExpectReplayAndOneRow(player, before, kPositionLessonId, PositionInSpaceGameManager::Instance->replayButton, 3);
  }

  // Comparison: the second level answered wrong costs its point.
  void PlayComparisonLesson(int player) {
    using games::tasks::picture_choice::VimbloGameComparisonController;
    using games::tasks::picture_choice::VimbloGameComparisonManager;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kMathCategoryId, kComparisonLessonId, "Comparison Lesson");
    ASSERT_TRUE(PumpUntil([] { return VimbloGameComparisonManager::Instance && !VimbloGameComparisonManager::Instance->inTask; }, 900));
    VimbloGameComparisonManager& game = *VimbloGameComparisonManager::Instance;
    // The wrong level is given from 0, so 1 is the second. The wrong pick is still submitted and
    // the game goes on, which leaves two points from three levels.
    PlayOneAnswer<VimbloGameComparisonManager, VimbloGameComparisonController>(
        game, engine::GameObject::Find("Comparison/Game Canvas/Buttons/Check Button"), 3, 1,
        [](VimbloGameComparisonController& p) { return p.currentIndex; },
        [](VimbloGameComparisonManager& g) { return g.currentLevel - 1; }, game.correctAnswerIndex);
    if (::testing::Test::HasFatalFailure()) return;
    ExpectReplayAndOneRow(player, before, kComparisonLessonId, VimbloGameComparisonManager::Instance->replayButton, 2);
  }

};

}  // namespace e2e
