/*
 * Drives one lesson per method as a player would: open it from the launcher, wait until its
 * controller is ready, tap or drag through it, then compare the player's statistics rows on the
 * backend with the count taken before opening. Each lesson makes at least one deliberate mistake
 * or waits on the game's own state, so the checks follow the controller and not fixed timing
 * alone. Lessons that end on the queue's closing page finish in one shared helper, while the
 * others leave for the launcher themselves. The player must already be at the launcher when a
 * method is called.
 */
#pragma once
// The scene games' lessons of the Puzzles category played from the launcher with scripted taps
// and drags, each to its end; written once for the headless and the desktop host. Games of the
// game queue that keep no score end on the queue's closing page with nothing posted.
#include <string>

#include "games/scene/card_memory/card_game_object.h"
#include "games/scene/card_memory/card_match_game_controller.h"
#include "games/scene/colour_mixing/color_mix_game_controller.h"
#include "games/scene/jigsaw/jigsaw_puzzle_game_controller.h"
#include "games/scene/jigsaw/shape_controller.h"
#include "games/scene/picture_match/picture_match_game_controller.h"
#include "games/scene/sequence_move/player_script.h"
#include "games/scene/sequence_move/sequence_move_game_controller.h"
#include "games/scene/sequence_move/target_spot.h"
#include "games/scene/shape_matching/shape_game_controller.h"
#include "games/scene/shape_matching/shape_matching_game_controller.h"
#include "games/scene/zoo_carousel/zoo_carousel_game_controller.h"
#include "games/scene/riddles/riddle_game_controller.h"
#include "games/scene/spinning_wheel/spinning_wheel_game_controller.h"
#include "games/scene/sudoku/cell.h"
#include "games/scene/sudoku/sudoku_game_controller.h"
#include "tests/e2e/road_fixture.h"

namespace e2e {

// The ids go to OpenLesson, and for lessons that post a score they are also compared with the
// exerciseId of the posted rows.
inline constexpr int kPuzzlesCategoryId = 51;
inline constexpr int kCardMemoryLessonId = 811;
inline constexpr int kSpinningWheelLessonId = 812;
inline constexpr int kSudokuLessonId = 813;
inline constexpr int kPictureMatchLessonId = 814;
inline constexpr int kRiddlesLessonId = 815;
inline constexpr int kColourMixingLessonId = 816;
inline constexpr int kJigsawLessonId = 817;
inline constexpr int kShapesLessonId = 818;
inline constexpr int kSequenceMovesLessonId = 819;
inline constexpr int kZooLessonId = 820;

// The host is the base class, so the same lessons run on any Road that offers these helpers.
// Because the base depends on the template parameter, its members are not found by plain name: the
// three most used are brought in by using declarations, the rest need this->. Failed ASSERTs
// return only from the method or lambda they stand in.
template <class Road>
class SceneGamesRoad : public Road {
 protected:
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;

  // The queue's closing page once the game has handed over; nothing was posted; back out.
  void ExpectClosingPageAndNoPost(int player, size_t before) {
    // The count passed as before is the total expected at the end, so a lesson that has already
    // posted passes a higher number.
    auto* queue = frameworks::sequencers::GameManager::GetInstance();
    ASSERT_NE(queue, nullptr);
    engine::GameObject* done = queue->gameObject()->FindChild("Well Done");
    // A page that was not found keeps the condition false, so the wait runs out and reports a
    // failure instead of dereferencing null.
    ASSERT_TRUE(PumpUntil([done] { return done && done->activeInHierarchy(); }, 900)) << "the queue did not move on";
    Frames(70);
    Page("well_done");
    this->ExitToTheLauncher();
    Frames(30);
    // Counted only after leaving the lesson, so a row posted on the way out is caught as well.
    EXPECT_EQ(this->backend->Statistics(player).size(), before) << "this game keeps no score";
  }

  // Card memory: one wrong pair first, then every pair.
  void PlayCardMemoryLesson(int player) {
    using games::scene::card_memory::CardGameObject;
    using games::scene::card_memory::CardMatchGameController;
    // Taken before the lesson opens, so that a row posted at any point of it shows up in the final
    // comparison.
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kPuzzlesCategoryId, kCardMemoryLessonId, "Card Memory Lesson");
    ASSERT_TRUE(PumpUntil([] { return engine::GameObject::FindObjectOfType<CardGameObject>() != nullptr; }, 300)) << "no cards";
    auto* game = engine::GameObject::FindObjectOfType<CardMatchGameController>();
    ASSERT_NE(game, nullptr);
    Frames(30);
    Page("cards");
    auto cards = game->CardsParentObject->GetComponentsInChildren<CardGameObject>();
    // Eight cards make four pairs, which is why the loop below runs over ids 1 to 4.
    ASSERT_EQ(cards.size(), 8u);
    // Finds the first card with the given id, skipping the one passed second; nullptr there skips
    // nothing. Given a card of a pair, it therefore returns its partner.
    auto other = [&cards](int id, CardGameObject* not_) -> CardGameObject* {
      for (auto* c : cards)
        if (c->Id == id && c != not_) return c;
      return nullptr;
    };
    // Picks an id that differs from the first card's: a first card with id 1 is paired with a 2,
    // and one with id 3 is paired with a 1.
    CardGameObject* wrong = other(cards[0]->Id == 1 ? 2 : 1, nullptr);
    this->Tap(cards[0]->gameObject());
    this->Tap(wrong->gameObject());
    Frames(40);
    Page("wrong_pair");
    // The game holds Wait while it deals with the wrong pair, so the real pairs start only after
    // it clears.
    ASSERT_TRUE(PumpUntil([game] { return !game->Wait; }, 300));
    Frames(60);
    for (int id = 1; id <= 4; ++id) {
      CardGameObject* x = other(id, nullptr);
      this->Tap(x->gameObject());
      // Excluding x matters: without it the search would return the same card again and the pair
      // would never be completed.
      this->Tap(other(id, x)->gameObject());
      Frames(50);
      if (id == 3) Page("three_pairs");
    }
    // One point per pair; the wrong pair at the start must have added nothing.
    EXPECT_EQ(game->_score, 4);
    ExpectClosingPageAndNoPost(player, before);
  }

  // The wheel: spin, a wrong option, then the option matching the shadow under the pointer.
  void PlaySpinningWheelLesson(int player) {
    using games::scene::spinning_wheel::SpinningWheelGameController;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kPuzzlesCategoryId, kSpinningWheelLessonId, "Spinning Wheel Lesson");
    // Instance is tested before it is used, since the scene may not have set it yet on the first
    // frames.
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
      // The first option becoming interactable is taken as the sign that the wheel has stopped;
      // the current object is read only after that.
      ASSERT_TRUE(PumpUntil([game] { return game && game->OptionButtons[0]->interactable(); }, 600)) << "the wheel did not stop";
      ASSERT_TRUE(game->currentObject);
      const int right = game->currentObject->GetCorrectMatch();
      // Read again in every round, because each right answer takes one entry out of numbers.
      const size_t left = game->numbers.size();
      // Steps to the next option and wraps around within 1 to 4, so it is never the right one: 1
      // gives 2, and 4 gives 4 % 4 + 1 = 1.
      this->Tap(ui->FindChild("Option " + std::to_string(right % 4 + 1)));
      EXPECT_EQ(game->numbers.size(), left) << "a wrong option counted";
      this->Tap(ui->FindChild("Option " + std::to_string(right)));
      // Exactly one entry must go, which shows that the right option still counts after a wrong
      // one in the same round.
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
    // Gathers the cells afresh on every call, so each drop sees the board and the supply as they
    // stand at that moment.
    auto cells = [&game](int k) { return game->levels[static_cast<size_t>(k)].levelParentObject->GetComponentsInChildren<Cell>(true); };
    // Drags a supply piece of the given kind onto a board square. Supply pieces carry ID -1, and
    // squares are numbered row by row in fours, so row 1, column 2 is square 6. Pieces marked
    // toDestroy are passed over, which keeps a wrongly placed one from being taken for supply. If
    // several match, the last one found is used. A failed assertion leaves only this lambda, and
    // the lesson carries on.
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
    // The misplaced piece is recognised by its toDestroy mark together with its kind, and a tap on
    // it lifts it off the board.
    for (Cell* c : cells(0))
      if (c->toDestroy && static_cast<int>(c->Type) == 3) this->TapWorld(c->gameObject());
    Frames(10);
    // Goes to the same square as the wrong piece, 2 * 4 + 0 = 8, so it can only succeed once that
    // piece has been lifted off.
    drop(0, 2, 2, 0);
    drop(0, 1, 3, 3);
    ASSERT_TRUE(game->levels[0].locked) << "the first board was not solved";
    Frames(30);
    Page("sudoku_solved");
    // Drops on the second board look into levels[1], so they wait until the game itself has moved
    // on to that level.
    ASSERT_TRUE(PumpUntil([&game] { return game && game->currentLevel == 1; }, 600));
    Frames(10);
    // Each row is kind, row, column: {3, 2, 2} puts a piece of kind 3 on square 2 * 4 + 2 = 10.
    const int blanks[][3] = {{2, 0, 0}, {3, 0, 3}, {3, 1, 1}, {3, 2, 2}, {3, 3, 0}, {2, 3, 3}};
    for (int i = 0; i < 6; ++i) {
      drop(1, blanks[i][0], blanks[i][1], blanks[i][2]);
      if (i == 2) Page("sudoku_second_board");
    }
    ASSERT_TRUE(PumpUntil([&game] { return game && game->CheckTaskComplete(); }, 600));
    Frames(70);
    Page("sudoku_done");
    // Sudoku ends on its own finished page and not on the queue's closing page, so this method
    // leaves the lesson by itself.
    EXPECT_TRUE(game->finishedObjects->activeInHierarchy());
    this->ExitToTheLauncher();
    Frames(30);
    EXPECT_EQ(this->backend->Statistics(player).size(), before) << "sudoku keeps no score";
  }

  // Picture match: each tile tapped until it shows the picture above it.
  void PlayPictureMatchLesson(int player) {
    using games::scene::picture_match::PictureMatchGameController;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kPuzzlesCategoryId, kPictureMatchLessonId, "Picture Match Lesson");
    // The tiles are filled in after the controller appears, so an empty list means the game is not
    // ready to be read.
    ASSERT_TRUE(PumpUntil([] { return PictureMatchGameController::Instance && !PictureMatchGameController::Instance->Games[0].tiles.empty(); }, 300));
    engine::Ref<PictureMatchGameController> game = PictureMatchGameController::Instance;
    Frames(30);
    Page("picture_match");
    const auto tiles = game->Games[0].tiles;
    // The wanted pictures are in tile order: asked[i] is the piece that tiles[i] has to show.
    const std::vector<int> asked = game->Games[0].GetCorrectMatches();
    for (size_t i = 0; i < tiles.size(); ++i) {
      // A tile that already shows its picture gets no tap. The limit of three keeps a tile that
      // never matches from looping forever; the completion check below then fails.
      for (int taps = 0; taps < 3 && tiles[i]->GetPieceId() != asked[i]; ++taps) {
        this->TapWorld(tiles[i]->gameObject());
        Frames(10);
      }
      if (i == 0) Page("picture_match_first_set");
    }
    EXPECT_TRUE(game->CheckTaskComplete());
    ASSERT_TRUE(PumpUntil([&game] { return game && game->finishedObjects->activeInHierarchy(); }, 300));
    Frames(70);
    Page("picture_match_done");
    this->ExitToTheLauncher();
    Frames(30);
    EXPECT_EQ(this->backend->Statistics(player).size(), before) << "picture match keeps no score";
  }

  // Riddles: a wrong picture first, then the answer, riddle by riddle.
  void PlayRiddlesLesson(int player) {
    using games::scene::riddles::RiddleGameController;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kPuzzlesCategoryId, kRiddlesLessonId, "Riddle Lesson");
    RiddleGameController* found = nullptr;
    // The condition stores what it finds in found, so the pointer is set once the assertion has
    // passed.
    ASSERT_TRUE(PumpUntil([&found] { return (found = engine::GameObject::FindObjectOfType<RiddleGameController>()) != nullptr; }, 300));
    engine::Ref<RiddleGameController> game(found);
    for (int r = 0; r < 3; ++r) {
      SCOPED_TRACE("riddle " + std::to_string(r + 1));
      // Both parts are needed: the index shows that the game has moved to this riddle, and the
      // animation flag that it has finished reacting to the previous answer.
      ASSERT_TRUE(PumpUntil([&game, r] { return game && game->currentRiddle == r && !game->isAnimating; }, 600));
      Frames(60);
      if (r == 0) Page("riddle");
      const int right = game->_riddles[static_cast<size_t>(r)]._correctAnswer;
      engine::GameObject *yes = nullptr, *no = nullptr;
      // Sorts the pictures by id in one pass; with several wrong ones, the last of them is the one
      // tapped.
      for (const auto& o : game->OptionObjects) (o->ID == right ? yes : no) = o->gameObject();
      this->TapWorld(no);
      Frames(5);
      // An accepted answer starts an animation, so the flag tells whether a tap counted. The wrong
      // tap is given a few frames first, in case the animation starts late.
      EXPECT_FALSE(game->isAnimating) << "a wrong picture counted";
      this->TapWorld(yes);
      EXPECT_TRUE(game->isAnimating);
      Frames(50);
      if (r == 1) Page("riddle_answered");
    }
    ExpectClosingPageAndNoPost(player, before);
  }

  // A slow drag, so that a physics step sees the piece over its place before the release.
  void SlowDrag(engine::GameObject* from, engine::Vector3 to) {
    // The start point is worked out at the time of the call, so a piece left somewhere by an
    // earlier wrong drop is picked up from where it now lies.
    this->Drag(kl::test::ScreenPointOfWorld(from), kl::test::ScreenPointOf(to), 30);
  }

  // Colour mixing: a wrong pair first, then purple, dark blue and green; one post of three points.
  void PlayColourMixingLesson(int player) {
    using games::scene::colour_mixing::ColorMixGameController;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kPuzzlesCategoryId, kColourMixingLessonId, "Colour Mixing Lesson");
    engine::GameObject* start = engine::GameObject::Find("Colour Mixing/Intro Canvas/Intro Panel/Start Button");
    ASSERT_NE(start, nullptr);
    Frames(30);
    Page("colour_mixing_intro");
    this->Tap(start);
    engine::Ref<ColorMixGameController> game = ColorMixGameController::Instance;
    // The controller must already be in play right after the tap on the start button; there is no
    // wait here.
    ASSERT_TRUE(game && game->_isPlaying);
    engine::GameObject* field = game->gameObject()->FindChild("Play Field");
    // Makes four taps: first pot, bowl, second pot, bowl. The frames between them let each tap be
    // handled before the next one.
    auto pour = [&](const char* a, const char* b) {
      for (const char* pot : {a, b}) {
        this->TapWorld(field->FindChild(std::string(pot) + " Pot"));
        Frames(6);
        this->TapWorld(field->FindChild("Bowl"));
        Frames(6);
      }
    };
    pour("Red", "Yellow");
    Frames(40);
    Page("colour_mixing_two_paints");
    // Waits until the text has faded in far enough to be seen, so the page taken next shows it.
    ASSERT_TRUE(PumpUntil([&game] { return game && game->wrongAnswerSprite->color.a > 0.8f; }, 600)) << "no wrong-answer text";
    Page("colour_mixing_wrong");
    // The next colours are poured only after the game has finished showing the mistake.
    ASSERT_TRUE(PumpUntil([&game] { return game && !game->isAnimating; }, 900));
    const char* pairs[][2] = {{"Red", "Blue"}, {"Black", "Blue"}, {"Yellow", "Blue"}};
    for (int i = 0; i < 3; ++i) {
      pour(pairs[i][0], pairs[i][1]);
      // Waits for the animation to begin before waiting for its end; looking only for the end
      // could pass at once, before the mix had started.
      ASSERT_TRUE(PumpUntil([&game] { return game && game->isAnimating; }, 300));
      if (i == 0) {
        Frames(50);
        Page("colour_mixing_mixed");
      }
      // A controller that has gone also ends this wait, so the failure is reported by the
      // assertion after the loop instead of by a timeout.
      ASSERT_TRUE(PumpUntil([&game] { return !game || !game->isAnimating; }, 900));
    }
    ASSERT_TRUE(game && game->CheckTaskComplete());
    Frames(80);
    Page("colour_mixing_done");
    auto rows = this->RowsOnceThere(player, before + 1);
    ASSERT_EQ(rows.size(), before + 1);
    EXPECT_EQ(rows.back().exerciseId, kColourMixingLessonId);
    // Three right mixes give three points; the wrong pair neither adds to nor lowers the score.
    EXPECT_EQ(rows.back().score, 3);
    EXPECT_TRUE(rows.back().isRight);
    this->ExitToTheLauncher();
    Frames(30);
    // Compared once more after leaving, so a second post made by closing the lesson is noticed.
    EXPECT_EQ(this->backend->Statistics(player).size(), before + 1) << "posted again on the way out";
  }

  // Jigsaw: both pictures put together, one shape first dropped on the wrong slot; a post each.
  void PlayJigsawLesson(int player) {
    using games::scene::jigsaw::JigsawPuzzleGameController;
    using games::scene::jigsaw::ShapeController;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kPuzzlesCategoryId, kJigsawLessonId, "Jigsaw Lesson");
    ASSERT_TRUE(PumpUntil([] { return JigsawPuzzleGameController::Instance && JigsawPuzzleGameController::Instance->isActiveAndEnabled(); }, 300));
    engine::Ref<JigsawPuzzleGameController> game = JigsawPuzzleGameController::Instance;
    Frames(20);
    this->Tap(game->jigsawCanvas->FindChild("Intro Panel")->FindChild("Start Button"));
    for (int picture = 0; picture < 2; ++picture) {
      SCOPED_TRACE("picture " + std::to_string(picture + 1));
      // The index, the puzzle and its started state are checked in that order, so nothing is asked
      // of a puzzle that is not there yet. On the second round this also waits for the switch from
      // the first picture.
      ASSERT_TRUE(PumpUntil([&game, picture] { return game && game->CurrentPuzzle == picture && game->GetCurrentPuzzle() && game->GetCurrentPuzzle()->started(); }, 300));
      Frames(20);
      auto* puzzle = game->GetCurrentPuzzle();
      // A shape and its slot share the same id. The lambda is made anew for each picture, because
      // it holds that picture's puzzle.
      auto slotOf = [puzzle](int id) -> engine::GameObject* {
        for (auto* s : puzzle->GetEmptyObjectsParent()->GetComponentsInChildren<ShapeController>())
          if (s->ID() == id) return s->gameObject();
        return nullptr;
      };
      // Listed once, before the first drag, so an index names the same shape for the whole
      // picture.
      auto shapes = puzzle->GetShapeObjectsParent()->GetComponentsInChildren<ShapeController>();
      ASSERT_EQ(shapes.size(), 3u);
      if (picture == 0) {
        Page("jigsaw");
        // The roof onto the door's slot, well away from its own.
        ShapeController* roof = nullptr;
        for (auto* s : shapes)
          if (s->ID() == 2) roof = s;
        ASSERT_NE(roof, nullptr);
        SlowDrag(roof->gameObject(), slotOf(3)->transform()->position());
        Frames(60);
        // The shape must keep the role of a loose piece, since it is dragged again in the loop
        // below.
        EXPECT_EQ(roof->role, 1) << "a wrong slot took the shape";
      }
      for (size_t i = 0; i < shapes.size(); ++i) {
        // Covers all three shapes, including the roof, which now goes to its own slot.
        SlowDrag(shapes[i]->gameObject(), slotOf(shapes[i]->ID())->transform()->position());
        Frames(10);
        if (picture == 0 && i == 1) Page("jigsaw_two_pieces");
      }
      EXPECT_TRUE(puzzle->CheckTaskComplete());
      ASSERT_TRUE(PumpUntil([&game] { return game && game->GetContinueButton()->activeInHierarchy(); }, 600));
      Frames(80);
      Page("jigsaw_picture_" + std::to_string(picture + 1));
      this->Tap(game->GetContinueButton());
    }
    // Both pictures are finished by now, and each must have posted its own row with a score of 1.
    auto rows = this->RowsOnceThere(player, before + 2);
    ASSERT_EQ(rows.size(), before + 2) << "a post per picture";
    for (size_t i = before; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].exerciseId, kJigsawLessonId);
      EXPECT_EQ(rows[i].score, 1);
    }
    // The two picture posts are included in the expected total, so here the helper checks that
    // nothing came after them.
    ExpectClosingPageAndNoPost(player, before + 2);
  }

  // Shapes: every shape onto its outline (one first onto another), continue, then the pictures.
  void PlayShapesLesson(int player) {
    using games::scene::jigsaw::ShapeController;
    using games::scene::shape_matching::ShapeGameController;
    using games::scene::shape_matching::ShapeMatchingGameController;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kPuzzlesCategoryId, kShapesLessonId, "Shapes Lesson");
    ASSERT_TRUE(PumpUntil([] { return ShapeMatchingGameController::Instance && ShapeMatchingGameController::Instance->started(); }, 300));
    engine::Ref<ShapeMatchingGameController> game = ShapeMatchingGameController::Instance;
    Frames(30);
    Page("shapes");
    // Looks for the outline under the desk panel, apart from the loose shapes, which hang under
    // another parent but use the same ids.
    auto outlineOf = [&game](int id) -> engine::GameObject* {
      for (auto* s : game->deskPanel->GetComponentsInChildren<ShapeController>())
        if (s->ID() == id) return s->gameObject();
      return nullptr;
    };
    auto shapes = game->shapesParentObject->GetComponentsInChildren<ShapeController>();
    ASSERT_EQ(shapes.size(), 6u);
    // The first shape is dropped on the second one's outline and must stay loose; the loop then
    // starts with that same shape.
    SlowDrag(shapes[0]->gameObject(), outlineOf(shapes[1]->ID())->transform()->position());
    Frames(60);
    EXPECT_EQ(shapes[0]->role, 1);
    for (size_t i = 0; i < shapes.size(); ++i) {
      SlowDrag(shapes[i]->gameObject(), outlineOf(shapes[i]->ID())->transform()->position());
      Frames(5);
      if (i == 2) Page("shapes_half_placed");
    }
    // The button appears only when the shapes are placed, so on a timeout the message gives the
    // score, or -1 if the controller has gone.
    ASSERT_TRUE(PumpUntil([&game] { return game && game->continueButton->activeInHierarchy(); }, 300))
        << "no continue button after the last shape; placed " << (game ? game->score : -1) << " of 6";
    Page("shapes_placed");
    this->Tap(game->continueButton.get());
    ShapeGameController* pages = nullptr;
    // The picture pages belong to a second controller that comes after the shapes, so it is looked
    // up here and must have started before its button is used.
    ASSERT_TRUE(PumpUntil([&pages] { return (pages = engine::GameObject::FindObjectOfType<ShapeGameController>()) != nullptr && pages->started(); }, 300));
    engine::Ref<engine::GameObject> next = pages->nextButton;
    // Three presses go through the pictures, and the last one must hand over to the queue's
    // closing page.
    for (int press = 0; press < 3; ++press) {
      Frames(20);
      if (press == 1) Page("shape_pictures");
      this->Tap(next.get());
    }
    ExpectClosingPageAndNoPost(player, before);
  }

  // Sequence moves: the lily pads in order on both levels; one post of two points.
  void PlaySequenceMovesLesson(int player) {
    using games::scene::sequence_move::SequenceMoveGameController;
    using games::scene::sequence_move::TargetSpot;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kPuzzlesCategoryId, kSequenceMovesLessonId, "Sequence Moves Lesson");
    engine::GameObject* start = engine::GameObject::Find("Sequence Moves/Intro Canvas/Intro Panel/Start Button");
    ASSERT_NE(start, nullptr);
    Frames(20);
    this->Tap(start);
    engine::Ref<SequenceMoveGameController> game = SequenceMoveGameController::Instance;
    ASSERT_TRUE(game);
    for (int l = 0; l < 2; ++l) {
      SCOPED_TRACE("level " + std::to_string(l + 1));
      // Level 0 is there from the start, while level 1 is reached only after the last pad of the
      // first level.
      ASSERT_TRUE(PumpUntil([&game, l] { return game && game->currentLevel == l; }, 900));
      Frames(70);
      if (l == 0) Page("sequence_moves");
      auto* level = game->GetCurrentLevel();
      const auto spots = level->levelObject->GetComponentsInChildren<TargetSpot>();
      for (int i = 0; i < static_cast<int>(spots.size()); ++i) {
        // Pads are tapped by their ID and not by their place in the component list, which need not
        // follow the order of the moves.
        for (auto* s : spots)
          if (s->ID == i) this->TapWorld(s->gameObject());
        Frames(20);
        if (l == 0 && i == 1) Page("sequence_moves_jump");
        // The next pad is tapped only after the character has landed; a level without a character
        // has nothing to wait for.
        ASSERT_TRUE(PumpUntil([level] { return !level->character || !level->character->isMoving; }, 300));
      }
    }
    ASSERT_TRUE(PumpUntil([&game] { return game && game->RepeatParent->activeInHierarchy(); }, 900)) << "no repeat panel";
    Frames(80);
    Page("sequence_moves_done");
    auto rows = this->RowsOnceThere(player, before + 1);
    ASSERT_EQ(rows.size(), before + 1);
    EXPECT_EQ(rows.back().exerciseId, kSequenceMovesLessonId);
    // One point for each of the two levels, posted together in a single row.
    EXPECT_EQ(rows.back().score, 2);
    this->ExitToTheLauncher();
    Frames(30);
    EXPECT_EQ(this->backend->Statistics(player).size(), before + 1);
  }

  // The zoo: every animal into its cage on both levels, the carousel turning between them.
  void PlayZooLesson(int player) {
    using games::scene::zoo_carousel::ZooCarouselGameController;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kPuzzlesCategoryId, kZooLessonId, "Zoo Carousel Lesson");
    ASSERT_TRUE(PumpUntil([] { return ZooCarouselGameController::Instance && ZooCarouselGameController::Instance->started(); }, 300));
    engine::Ref<ZooCarouselGameController> game = ZooCarouselGameController::Instance;
    for (int l = 0; l < 2; ++l) {
      SCOPED_TRACE("level " + std::to_string(l + 1));
      // The level is in play once the carousel has stopped and its animals have come in.
      ASSERT_TRUE(PumpUntil([&game, l] {
        // The level index alone is not enough. The first cage must show this level's own sprite,
        // an animal must be fully opaque, and the first animal's matched flag must be clear; on
        // the second level this rules out what is left over from the first.
        if (!game || game->Constructor().currentLevel != l) return false;
        auto& k = game->Constructor();
        auto* cage = k._carousel->Placeholders[0]->GetComponent<engine::SpriteRenderer>();
        auto* animal = k.Animals[2]->GetComponent<engine::SpriteRenderer>();
        return cage->sprite.get() == k.Levels[static_cast<size_t>(l)]._placeholderSprites[0].get() && animal->color.a >= 1.f &&
               !k.Animals[0]->matched;
      }, 900));
      Frames(20);
      if (l == 0) Page("zoo");
      auto& c = game->Constructor();
      for (int i = 0; i < 3; ++i) {
        // Animal and cage belong together by index, so animal 0 goes to placeholder 0.
        SlowDrag(c.Animals[static_cast<size_t>(i)]->gameObject(), c._carousel->Placeholders[static_cast<size_t>(i)]->transform()->position());
        // The matched flag has to be set soon after the release, so a drag that missed its cage is
        // reported for that animal.
        ASSERT_TRUE(PumpUntil([&c, i] { return c.Animals[static_cast<size_t>(i)]->matched; }, 60)) << "animal " << i + 1 << " was not taken";
        Frames(70);
        if (l == 0 && i == 1) Page("zoo_two_placed");
      }
      // Leaves time for the turn to begin before the page is taken; after the second level it
      // simply runs before the wait for the closing page.
      Frames(150);
      if (l == 0) Page("zoo_turning");
    }
    ExpectClosingPageAndNoPost(player, before);
  }
};

}  // namespace e2e
