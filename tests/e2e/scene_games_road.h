#pragma once
// The scene games' lessons of the Puzzles category played from the launcher with scripted taps
// and drags, each to its end; written once for the headless and the desktop host. Games of the
// game queue that keep no score end on the queue's closing page with nothing posted.
#include <string>

#include "games/scene/card_memory/card_game_object.h"
#include "games/scene/card_memory/card_match_game_controller.h"
#include "games/scene/spinning_wheel/spinning_wheel_game_controller.h"
#include "games/scene/sudoku/cell.h"
#include "games/scene/sudoku/sudoku_game_controller.h"
#include "tests/e2e/road_fixture.h"

namespace e2e {

inline constexpr int kPuzzlesCategoryId = 51;
inline constexpr int kCardMemoryLessonId = 811;
inline constexpr int kSpinningWheelLessonId = 812;
inline constexpr int kSudokuLessonId = 813;

template <class Road>
class SceneGamesRoad : public Road {
 protected:
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;

  // The queue's closing page once the game has handed over; nothing was posted; back out.
  void ExpectClosingPageAndNoPost(int player, size_t before) {
    auto* queue = frameworks::sequencers::GameManager::GetInstance();
    ASSERT_NE(queue, nullptr);
    engine::GameObject* done = queue->gameObject()->FindChild("Well Done");
    ASSERT_TRUE(PumpUntil([done] { return done && done->activeInHierarchy(); }, 900)) << "the queue did not move on";
    Frames(70);
    Page("well_done");
    this->ExitToTheLauncher();
    Frames(30);
    EXPECT_EQ(this->backend->Statistics(player).size(), before) << "this game keeps no score";
  }

  // Card memory: one wrong pair first, then every pair.
  void PlayCardMemoryLesson(int player) {
    using games::scene::card_memory::CardGameObject;
    using games::scene::card_memory::CardMatchGameController;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kPuzzlesCategoryId, kCardMemoryLessonId, "Card Memory Lesson");
    ASSERT_TRUE(PumpUntil([] { return engine::GameObject::FindObjectOfType<CardGameObject>() != nullptr; }, 300)) << "no cards";
    auto* game = engine::GameObject::FindObjectOfType<CardMatchGameController>();
    ASSERT_NE(game, nullptr);
    Frames(30);
    Page("cards");
    auto cards = game->CardsParentObject->GetComponentsInChildren<CardGameObject>();
    ASSERT_EQ(cards.size(), 8u);
    auto other = [&cards](int id, CardGameObject* not_) -> CardGameObject* {
      for (auto* c : cards)
        if (c->Id == id && c != not_) return c;
      return nullptr;
    };
    CardGameObject* wrong = other(cards[0]->Id == 1 ? 2 : 1, nullptr);
    this->Tap(cards[0]->gameObject());
    this->Tap(wrong->gameObject());
    Frames(40);
    Page("wrong_pair");
    ASSERT_TRUE(PumpUntil([game] { return !game->Wait; }, 300));
    Frames(60);
    for (int id = 1; id <= 4; ++id) {
      CardGameObject* x = other(id, nullptr);
      this->Tap(x->gameObject());
      this->Tap(other(id, x)->gameObject());
      Frames(50);
      if (id == 3) Page("three_pairs");
    }
    EXPECT_EQ(game->_score, 4);
    ExpectClosingPageAndNoPost(player, before);
  }

  // The wheel: spin, a wrong option, then the option matching the shadow under the pointer.
  void PlaySpinningWheelLesson(int player) {
    using games::scene::spinning_wheel::SpinningWheelGameController;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kPuzzlesCategoryId, kSpinningWheelLessonId, "Spinning Wheel Lesson");
    ASSERT_TRUE(PumpUntil([] { return SpinningWheelGameController::Instance && SpinningWheelGameController::Instance->isActiveAndEnabled(); }, 300));
    engine::Ref<SpinningWheelGameController> game = SpinningWheelGameController::Instance;
    engine::GameObject* ui = game->gameObject()->FindChild("Wheel Canvas");
    Frames(30);
    Page("wheel");
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE("spin " + std::to_string(round + 1));
      this->Tap(ui->FindChild("Spin Button"));
      if (round == 0) {
        Frames(90);
        Page("spinning");
      }
      ASSERT_TRUE(PumpUntil([game] { return game && game->OptionButtons[0]->interactable(); }, 600)) << "the wheel did not stop";
      ASSERT_TRUE(game->currentObject);
      const int right = game->currentObject->GetCorrectMatch();
      const size_t left = game->numbers.size();
      this->Tap(ui->FindChild("Option " + std::to_string(right % 4 + 1)));
      EXPECT_EQ(game->numbers.size(), left) << "a wrong option counted";
      this->Tap(ui->FindChild("Option " + std::to_string(right)));
      EXPECT_EQ(game->numbers.size(), left - 1);
      Frames(20);
      if (round == 1) Page("two_answered");
    }
    ExpectClosingPageAndNoPost(player, before);
  }

  // Picture sudoku: both boards filled piece by piece from the supply, one wrong piece lifted off.
  void PlaySudokuLesson(int player) {
    using games::scene::sudoku::Cell;
    using games::scene::sudoku::SudokuGameController;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kPuzzlesCategoryId, kSudokuLessonId, "Sudoku Lesson");
    ASSERT_TRUE(PumpUntil([] { return SudokuGameController::Instance && SudokuGameController::Instance->started(); }, 300));
    engine::Ref<SudokuGameController> game = SudokuGameController::Instance;
    Frames(30);
    Page("sudoku");
    auto cells = [&game](int k) { return game->levels[static_cast<size_t>(k)].levelParentObject->GetComponentsInChildren<Cell>(true); };
    auto drop = [&](int k, int kind, int row, int column) {
      Cell *piece = nullptr, *square = nullptr;
      for (Cell* c : cells(k)) {
        if (c->ID == -1 && static_cast<int>(c->Type) == kind && !c->toDestroy) piece = c;
        if (c->ID == row * 4 + column) square = c;
      }
      ASSERT_TRUE(piece && square);
      this->Drag(kl::test::ScreenPointOfWorld(piece->gameObject()), kl::test::ScreenPointOfWorld(square->gameObject()), 24);
      Frames(20);
    };
    drop(0, 2, 0, 1);
    drop(0, 1, 1, 2);
    drop(0, 3, 2, 0);  // wrong: the board's column and block repeat the cherry
    Page("sudoku_wrong_piece");
    for (Cell* c : cells(0))
      if (c->toDestroy && static_cast<int>(c->Type) == 3) this->TapWorld(c->gameObject());
    Frames(10);
    drop(0, 2, 2, 0);
    drop(0, 1, 3, 3);
    ASSERT_TRUE(game->levels[0].locked) << "the first board was not solved";
    Frames(30);
    Page("sudoku_solved");
    ASSERT_TRUE(PumpUntil([&game] { return game && game->currentLevel == 1; }, 600));
    Frames(10);
    const int blanks[][3] = {{2, 0, 0}, {3, 0, 3}, {3, 1, 1}, {3, 2, 2}, {3, 3, 0}, {2, 3, 3}};
    for (int i = 0; i < 6; ++i) {
      drop(1, blanks[i][0], blanks[i][1], blanks[i][2]);
      if (i == 2) Page("sudoku_second_board");
    }
    ASSERT_TRUE(PumpUntil([&game] { return game && game->CheckTaskComplete(); }, 600));
    Frames(70);
    Page("sudoku_done");
    EXPECT_TRUE(game->finishedObjects->activeInHierarchy());
    this->ExitToTheLauncher();
    Frames(30);
    EXPECT_EQ(this->backend->Statistics(player).size(), before) << "sudoku keeps no score";
  }
};

}  // namespace e2e
