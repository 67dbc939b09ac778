// The card-match game: the sample lesson solved with and without mismatches, what presses are
// ignored, the board's layout, and a card without a partner.
#include "engine/render/sprite_renderer.h"
#include "question_fixture.h"

namespace question_test {
namespace {

namespace cm = games::question::card_match;

// Plays the card-match game by tapping the cards' objects and checks their faces, their pair state
// and whether Next is open. One test solves the sample lesson from its scene; the other builds a
// small board with CardQuestion to try presses at awkward moments. TapCard returns at once, so a
// test can press again in mid-turn, while TurnAndSettle waits until the board is at rest.
class CardFixture : public QuestionFixture {
 protected:
  // The reference belongs to the current question, so it has to be fetched again after the lesson
  // moves on.
  cm::CardMatch& Game(GameConstructor* lesson) { return lesson->GetCurrentQuestion()->cardMatch; }
  void TapCard(GameConstructor* lesson, int i) {
    Tap(Game(lesson)._cacheCells[static_cast<size_t>(i)].cellTransform->gameObject());
  }
  // Taps a card and waits until no card turns and no check runs.
  void TurnAndSettle(GameConstructor* lesson, int i) {
    TapCard(lesson, i);
    auto* game = &Game(lesson);
    // Both conditions are needed: a card may still be turning with no check running, and a check
    // may run while no card turns. A timeout leaves only this helper, since ASSERT returns from
    // the function it stands in.
    ASSERT_TRUE(Pump([game] {
      if (game->Checking) return false;
      for (const auto& c : game->_cacheCells)
        if (c.cellInTask) return false;
      return true;
    }, 600));
  }
  static const char* Face(const cm::Cell& c) {
    auto* sr = c.cellTransform->gameObject()->GetComponent<engine::SpriteRenderer>();
    return sr->sprite == c.BackSprite ? "back" : "front";
  }
};

// Builds a board from rows of ids, where equal ids form a pair. Every card gets the same front
// picture, so the id alone tells a pair from a mismatch.
Question CardQuestion(std::vector<std::vector<int>> ids) {
  Question q;
  q.questionType = QuestionType::CardMatch;
  q.hasAnswer = true;
  q.cardMatch.backSprite = engine::Resources::Load<engine::Sprite>("Question/Art/CardBack");
  q.cardMatch.size = {2, 2};
  q.cardMatch.margin = {0.5f, 0.5f};
  for (const auto& row : ids) {
    cm::CellInLine line;
    for (int id : row) {
      cm::Cell c;
      c.id = id;
      c.frontSprite = engine::Resources::Load<engine::Sprite>("Question/Art/CardSun");
      line.line.push_back(c);
    }
    q.cardMatch.cells.push_back(line);
  }
  return q;
}

TEST_F(CardFixture, TheCardLessonIsSolvedWithOrWithoutMismatchesAndPostsItsPoints) {
  struct Road {
    const char* name;
    bool mismatchFirst;
  } roads[] = {{"pairs at once", false}, {"a wrong pair first", true}};
  // Counts finished runs across both roads, as the rows of the first run are still expected when
  // the second is checked.
  size_t posted = 0;
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    GameConstructor* lesson = OpenScene("Question Cards Lesson");
    ASSERT_NE(lesson, nullptr);
    // The sample lesson opens with its introduction; Next leads to the first question.
    engine::Ref<GameConstructor> live(lesson);
    // Next is pressed only once the introduction is up and has stopped moving.
    ASSERT_TRUE(Pump([live] { return live && live->IntroductionShown() && !live->isAnimating(); }, 600));
    PressNext();
    for (int k = 1; k <= 2; ++k) {
      SCOPED_TRACE("question " + std::to_string(k));
      ASSERT_TRUE(WaitForQuestion(lesson, k));
      host.StepSeconds(1.5);
      auto& cards = Game(lesson)._cacheCells;
      if (road.mismatchFirst) {
        // Looks for the first card that does not match card 0: with ids 0, 0, 1 it stops at 2. The
        // board must hold at least two different ids.
        int other = 1;
        while (cards[static_cast<size_t>(other)].id == cards[0].id) ++other;
        TurnAndSettle(lesson, 0);
        TurnAndSettle(lesson, other);
        EXPECT_STREQ(Face(cards[0]), "back") << "a wrong pair turns back";
        EXPECT_FALSE(cards[0].inverted);
        EXPECT_FALSE(next->interactable());
      }
      for (size_t i = 0; i < cards.size(); ++i) {
        // A card already found as someone's partner is skipped, so each pair is turned once.
        if (cards[i].foundAPair) continue;
        for (size_t j = i + 1; j < cards.size(); ++j)
          if (cards[j].id == cards[i].id) {
            TurnAndSettle(lesson, static_cast<int>(i));
            TurnAndSettle(lesson, static_cast<int>(j));
            EXPECT_TRUE(cards[i].foundAPair && cards[j].foundAPair);
            EXPECT_STREQ(Face(cards[j]), "front");
          }
      }
      EXPECT_TRUE(next->interactable()) << "every pair found";
      PressNext();
    }
    ASSERT_TRUE(WaitForFinalScene(lesson));
    ++posted;
    auto rows = Rows(posted);
    ASSERT_EQ(rows.size(), posted);
    // Two questions give two points on both roads, so a mismatch costs nothing.
    EXPECT_EQ(rows.back().score, 2);
  }
}

TEST_F(CardFixture, PressesOnTurnedCardsOrWhileTwoAreUpAreIgnored) {
  std::vector<Question> qs;
  // The rows are flattened into indices 0 to 4 with ids 0, 1, 0, 1, 2. Cards 0 and 2 match, 1 and
  // 3 match, and card 4 stays alone.
  qs.push_back(CardQuestion({{0, 1, 0}, {1, 2}}));
  GameConstructor* lesson = MakeLesson(std::move(qs));
  ASSERT_TRUE(WaitForQuestion(lesson, 1));
  host.StepSeconds(1.5);
  auto& game = Game(lesson);
  // The first card of a row stands at its right end; rows run from the top down.
  EXPECT_GT(game._cacheCells[0].cellPos.x, game._cacheCells[1].cellPos.x);
  EXPECT_GT(game._cacheCells[1].cellPos.x, game._cacheCells[2].cellPos.x);
  // With three cards in the row, the middle one stands at the centre.
  EXPECT_NEAR(game._cacheCells[1].cellPos.x, 0, 1e-4);
  EXPECT_GT(game._cacheCells[0].cellPos.y, game._cacheCells[3].cellPos.y);

  TapCard(lesson, 0);
  TapCard(lesson, 0);  // while it turns
  // Had the second tap counted, card 0 would be listed twice and compared with itself.
  EXPECT_EQ(game.LastTwoCellsIndex, std::vector<int>{0});
  TapCard(lesson, 1);  // the second may come while the first still turns
  TapCard(lesson, 2);  // two are up
  EXPECT_EQ(game.LastTwoCellsIndex, (std::vector<int>{0, 1}));
  ASSERT_TRUE(Pump([&game] { return game.Checking; }, 200));
  TapCard(lesson, 3);  // a check runs
  // The next taps need an empty list of open cards as well as a finished check.
  ASSERT_TRUE(Pump([&game] { return !game.Checking && game.LastTwoCellsIndex.empty(); }, 300));
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(Face(game._cacheCells[static_cast<size_t>(i)]), "back") << i;

  TurnAndSettle(lesson, 0);
  TurnAndSettle(lesson, 2);
  // A found card must not enter the list again, or it would take a place in the next pair.
  TurnAndSettle(lesson, 0);  // face up already
  EXPECT_TRUE(game.LastTwoCellsIndex.empty());
  TurnAndSettle(lesson, 1);
  TurnAndSettle(lesson, 3);
  EXPECT_FALSE(next->interactable()) << "the card without a partner can never be found";
  EXPECT_FALSE(game.CheckAnswer());
}

}  // namespace
}  // namespace question_test
