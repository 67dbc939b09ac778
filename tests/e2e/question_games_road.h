#pragma once
// The drag-and-drop, picture-puzzle, card-match and link-the-pairs questions answered with
// scripted drags and taps, one question at a time, and their lessons played from the launcher.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "tests/e2e/question_road.h"
#include "tests/games/question/puzzle_moves.h"

namespace e2e {

inline constexpr int kDragLessonId = 702;
inline constexpr int kPuzzleLessonId = 703;
inline constexpr int kCardsLessonId = 704;
inline constexpr int kPairsLessonId = 705;

namespace dd = games::question::drag_and_drop;
namespace pz = games::question::puzzle;
namespace cm = games::question::card_match;
namespace fp = games::question::find_pair;

template <class Road>
class QuestionGamesRoad : public QuestionRoad<Road> {
 protected:
  using Base = QuestionRoad<Road>;
  using typename Base::GameConstructor;
  using Base::Frames;
  using Base::Page;
  using Base::PumpUntil;

  static engine::Vector2 Screen(engine::Vector3 world) { return kl::test::ScreenPointOf(world); }

  // Drags the shown drag-and-drop question's elements into their frames, or, when `swapped`, each
  // into the other of two frames.
  void DragIntoFrames(const engine::Ref<GameConstructor>& live, bool swapped, const std::string& picture) {
    dd::DragAndDrop* game = &live->GetCurrentQuestion()->dragAndDrop;
    auto& els = game->draggableElementsInLine[0].draggableElements;
    int dragged = 0;
    for (auto& de : els) {
      if (de.CorrectFrameId < 0) continue;
      const int to = swapped ? 1 - de.CorrectFrameId : de.CorrectFrameId;
      const engine::Vector2 at = game->FramesInLines[0][static_cast<size_t>(to)].FramePos;
      this->Drag(Screen(de.DeTransform->position()), Screen({at.x, at.y, 0}), 12);
      ASSERT_TRUE(PumpUntil([game] { return game->TaskCompleted; }, 300)) << "the placement never ended";
      Frames(20);
      EXPECT_EQ(de.CurrentFrameId, to);
      if (++dragged == 1) Page(picture + "_playing");
    }
    Page(picture + "_placed");
  }

  // Drag and drop: the baskets filled right, the two words under the wrong pictures.
  void PlayDragLesson(int player) {
    const size_t before = this->backend->Statistics(player).size();
    engine::Ref<GameConstructor> live(this->OpenQuestionLesson(kDragLessonId, "Question Drag Lesson"));
    ASSERT_TRUE(live);
    for (int k = 1; k <= 2; ++k) {
      SCOPED_TRACE("question " + std::to_string(k));
      ASSERT_TRUE(this->WaitForQuestion(live, k));
      Frames(40);
      DragIntoFrames(live, k == 2, "drag_" + std::to_string(k));
      this->AnswerWithNext(live, "drag_" + std::to_string(k) + "_judged");
    }
    this->ExpectFinalSceneAndRow(live, player, before, kDragLessonId, 1);
  }

  // Puts the shown picture puzzle together: laid apart beside the picture's place, then each piece
  // taken to its place.
  void SolvePuzzle(const engine::Ref<GameConstructor>& live, const std::string& picture) {
    pz::Puzzle* game = &live->GetCurrentQuestion()->puzzle;
    Frames(40);
    Page(picture + "_whole");
    ASSERT_TRUE(PumpUntil([game] { return game->canMove; }, 900)) << "the pieces were never scattered";
    Frames(20);
    Page(picture + "_scattered");
    const int n = static_cast<int>(game->pieces().size());
    for (int step = 0; step < 3 * n && !game->CheckAnswer(); ++step) {
      const auto move = kl::test::PuzzleMoves::Next(*game);
      ASSERT_TRUE(move) << "no piece can be pressed";
      this->Drag(Screen(move->grab), Screen(move->to), 12);
      ASSERT_TRUE(PumpUntil([game] { return game->canMove || game->CheckAnswer(); }, 120)) << "the join never ended";
      Frames(5);
      if (step == n) Page(picture + "_playing");
    }
    ASSERT_TRUE(game->CheckAnswer()) << "the pieces never made one picture";
    ASSERT_TRUE(PumpUntil([&live] { return live->GetNextButton()->interactable(); }, 400));
    Frames(80);
    Page(picture + "_solved");
  }

  // The picture puzzle: every piece dragged to where it stands in the whole picture.
  void PlayPuzzleLesson(int player) {
    const size_t before = this->backend->Statistics(player).size();
    engine::Ref<GameConstructor> live(this->OpenQuestionLesson(kPuzzleLessonId, "Question Puzzle Lesson"));
    ASSERT_TRUE(live);
    for (int k = 1; k <= 2; ++k) {
      SCOPED_TRACE("question " + std::to_string(k));
      ASSERT_TRUE(this->WaitForQuestion(live, k));
      SolvePuzzle(live, "puzzle_" + std::to_string(k));
      this->AnswerWithNext(live, "puzzle_" + std::to_string(k) + "_judged");
    }
    this->ExpectFinalSceneAndRow(live, player, before, kPuzzleLessonId, 2);
  }

  // Turns a wrong pair of the shown card match first, then every pair.
  void MatchCards(const engine::Ref<GameConstructor>& live, const std::string& picture) {
    cm::CardMatch* game = &live->GetCurrentQuestion()->cardMatch;
    auto& cards = game->_cacheCells;
    auto turn = [this, game, &cards](size_t i, const std::string& shot) {
      this->TapWorld(cards[i].cellTransform->gameObject());
      ASSERT_TRUE(PumpUntil([&cards, i] { return cards[i].inverted; }, 200)) << "card " << i << " never turned";
      if (!shot.empty()) Page(shot);
      ASSERT_TRUE(PumpUntil([game] { return !game->Checking && game->LastTwoCellsIndex.size() != 2; }, 300));
    };
    size_t other = 1;
    while (cards[other].id == cards[0].id) ++other;
    turn(0, "");
    turn(other, picture + "_wrong_pair");
    EXPECT_FALSE(cards[0].inverted) << "a wrong pair turns back";
    for (size_t i = 0; i < cards.size(); ++i)
      for (size_t j = i + 1; j < cards.size() && !cards[i].foundAPair; ++j)
        if (cards[j].id == cards[i].id) {
          turn(i, "");
          turn(j, i == 0 ? picture + "_first_pair" : "");
        }
    Frames(20);
    Page(picture + "_solved");
  }

  // Card match: a wrong pair turned first, then every pair.
  void PlayCardLesson(int player) {
    const size_t before = this->backend->Statistics(player).size();
    engine::Ref<GameConstructor> live(this->OpenQuestionLesson(kCardsLessonId, "Question Cards Lesson"));
    ASSERT_TRUE(live);
    this->PassTheIntroduction(live, "Question/Voice/CardsIntroRu", "cards_introduction");
    for (int k = 1; k <= 2; ++k) {
      SCOPED_TRACE("question " + std::to_string(k));
      ASSERT_TRUE(this->WaitForQuestion(live, k));
      Frames(30);
      MatchCards(live, "cards_" + std::to_string(k));
      this->AnswerWithNext(live, "cards_" + std::to_string(k) + "_judged");
    }
    ASSERT_TRUE(this->PumpUntil([&live] { return live && live->finalSceneParent; }, 1500)) << "no final scene";
    EXPECT_EQ(engine::Resources::PathOf(live->main.currentSound.get()), "Question/Voice/CardsFinalRu") << "the final clip";
    this->ExpectFinalSceneAndRow(live, player, before, kCardsLessonId, 2);
  }

  // Links the shown link-the-pairs question's pictures with their shadows; when `odd`, the odd
  // picture is linked in place of the last one.
  void LinkPairs(const engine::Ref<GameConstructor>& live, bool odd, const std::string& picture) {
    fp::FindPair* game = &live->GetCurrentQuestion()->findPair;
    std::vector<std::pair<fp::Img*, fp::Img*>> links;
    fp::Img* extra = nullptr;
    for (auto& a : game->Images1) {
      if (a.DoNotHavePair) {
        extra = &a;
        continue;
      }
      for (auto& b : game->Images2)
        if (b.Id == a.CorrectPairId) links.push_back({&a, &b});
    }
    if (odd && extra) links.back().first = extra;
    for (size_t i = 0; i < links.size(); ++i) {
      this->TapWorld(links[i].first->BackFon->gameObject()->parent());
      Frames(5);
      this->TapWorld(links[i].second->BackFon->gameObject()->parent());
      Frames(5);
      EXPECT_TRUE(links[i].first->HaveTransaction) << "link " << i;
      if (i == 0) Page(picture + "_linking");
    }
    Frames(10);
    Page(picture + "_linked");
  }

  // Link the pairs: the shadows linked right, then the odd picture linked in place of the moon.
  void PlayPairsLesson(int player) {
    const size_t before = this->backend->Statistics(player).size();
    engine::Ref<GameConstructor> live(this->OpenQuestionLesson(kPairsLessonId, "Question Pairs Lesson"));
    ASSERT_TRUE(live);
    for (int k = 1; k <= 2; ++k) {
      SCOPED_TRACE("question " + std::to_string(k));
      ASSERT_TRUE(this->WaitForQuestion(live, k));
      Frames(30);
      LinkPairs(live, k == 2, "pairs_" + std::to_string(k));
      this->AnswerWithNext(live, "pairs_" + std::to_string(k) + "_judged");
    }
    this->ExpectFinalSceneAndRow(live, player, before, kPairsLessonId, 1);
  }
};

}  // namespace e2e
