// Find the differences: the random set of shown differences, marks on the copy, taking one away,
// the oldest replaced, and the sample lesson answered right and wrong.
#include <algorithm>
#include <set>

#include "games/question/find_difference/click_event.h"
#include "games/question/find_difference/find_difference.h"
#include "question_fixture.h"

namespace question_test {
namespace {

namespace fd = games::question::find_difference;

// Every check here goes through real screen taps: a difference is tapped on its own object, and a
// bare place is tapped by turning a world point into a screen point first.
class DiffFixture : public QuestionFixture {
 protected:
  // The reference belongs to the current question, so take it again after each WaitForQuestion;
  // one kept from question 1 does not follow the lesson to question 2.
  static fd::FindDifference& Game(GameConstructor* lesson) { return lesson->GetCurrentQuestion()->findDifference; }
  void TapDiff(GameConstructor* lesson, size_t i) { Tap(Game(lesson).ClickEvents[i]->gameObject()); }
  void TapAtWorld(engine::Vector2 w) { kl::test::TapAt(host, kl::test::ScreenPointOf({w.x, w.y, 0})); }
  // A point of the copy away from every difference: near its bottom corners.
  static engine::Vector2 Corner(const fd::FindDifference& game, float side) {
    // Side is -1 for the left corner and 1 for the right. With the copy at (4, 0) and a scale of
    // 10 by 10, side -1 gives (-0.2, -4.2).
    return {game.ImageWithDifferencePos.x + side * game._scaleImg.x * 0.42f,
            game.ImageWithDifferencePos.y - game._scaleImg.y * 0.42f};
  }
};

TEST(FindDifferenceShuffle, KeepsTheCountInOrderAndLeavesTheListAlone) {
  // A fixed seed repeats the same draws on each run, so the count of distinct sets below cannot
  // pass one day and fail the next.
  engine::Random::InitState(5);
  const std::vector<int> all{0, 1, 2, 3, 4};
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 40; ++i) {
    auto chosen = fd::FindDifference::ShuffleIndex(3, all);
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(chosen.begin(), chosen.end()));
    seen.insert(chosen);
  }
  // Three sorted picks out of five allow ten different sets, so more than three among 40 draws is
  // a loose bound that still catches a choice that hardly varies.
  EXPECT_GT(seen.size(), 3u) << "chosen anew each time";
  // Asking for more than there is, 7 out of 5, gives the whole list back in its order.
  EXPECT_EQ(fd::FindDifference::ShuffleIndex(7, all), all);
  EXPECT_EQ(all.size(), 5u);
}

TEST_F(DiffFixture, MarksAreTakenAwayReplacedOldestFirstAndJudged) {
  GameConstructor* lesson = OpenScene("Question Differences Lesson");
  ASSERT_NE(lesson, nullptr);
  ASSERT_TRUE(WaitForQuestion(lesson, 1));
  host.StepSeconds(1.5);
  auto& game = Game(lesson);
  ASSERT_EQ(game.ClickEvents.size(), static_cast<size_t>(game.NumberOfDifferences));
  int hidden = 0;
  for (const auto& c : game.parentObject->FindChild("Image With Difference")->children()) hidden += c->activeSelf() ? 0 : 1;
  EXPECT_EQ(hidden, 5 - game.NumberOfDifferences) << "the differences not chosen stay hidden";

  TapAtWorld(game.OriginalImagePos);
  EXPECT_TRUE(game.Points.empty()) << "the original takes no marks";
  TapDiff(lesson, 0);
  ASSERT_EQ(game.Points.size(), 1u);
  TapDiff(lesson, 0);  // on the mark: taken away, nothing placed
  EXPECT_TRUE(game.Points.empty());
  // The marks go down in the order of ClickEvents, starting from an empty list. The replacement
  // check below relies on that order, because it makes the mark of difference 0 the oldest.
  for (size_t i = 0; i < game.ClickEvents.size(); ++i) {
    EXPECT_FALSE(next->interactable()) << "marks missing";
    TapDiff(lesson, i);
  }
  EXPECT_TRUE(next->interactable());
  EXPECT_TRUE(game.CheckAnswer());
  // With every mark placed, a tap away from the differences replaces the oldest; wrong now.
  TapAtWorld(Corner(game, -1));
  // With three differences the marks 0, 1, 2 become 1, 2 and the stray one, whose PointId is -1
  // because it hit no difference. The front check needs at least two differences.
  ASSERT_EQ(game.Points.size(), static_cast<size_t>(game.NumberOfDifferences));
  EXPECT_EQ(game.Points.back().PointId, -1);
  EXPECT_EQ(game.Points.front().PointId, game.ClickEvents[1]->id) << "the oldest went";
  // Next depends on how many marks are placed, not on whether they are right, so it stays on while
  // CheckAnswer turns false.
  EXPECT_TRUE(next->interactable());
  EXPECT_FALSE(game.CheckAnswer());
  PressNext();
  host.Step(2);
  TapDiff(lesson, 0);
  EXPECT_EQ(game.Points.size(), static_cast<size_t>(game.NumberOfDifferences)) << "after Next taps change nothing";
}

TEST_F(DiffFixture, TheDifferencesLessonIsWonOrLostByTaps) {
  struct Road {
    const char* name;
    bool right[2];  // per question: every shown difference marked, or one of them twice and a corner
    int points;
  } roads[] = {{"all right", {true, true}, 2}, {"second wrong", {true, false}, 1}};
  size_t posted = 0;
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    GameConstructor* lesson = OpenScene("Question Differences Lesson");
    ASSERT_NE(lesson, nullptr);
    for (int k = 1; k <= 2; ++k) {
      ASSERT_TRUE(WaitForQuestion(lesson, k));
      host.StepSeconds(1.5);
      auto& game = Game(lesson);
      if (road.right[k - 1]) {
        for (size_t i = 0; i < game.ClickEvents.size(); ++i) TapDiff(lesson, i);
      } else {
        TapDiff(lesson, 0);
        // The corners alternate, left for n = 1 and right for n = 2, because a second tap on the
        // same mark would take it away and leave the count short. Three differences is the most
        // this pattern serves, since n = 3 returns to the left corner.
        for (int n = 1; n < game.NumberOfDifferences; ++n) TapAtWorld(Corner(game, n % 2 ? -1.f : 1.f));
      }
      EXPECT_TRUE(next->interactable());
      EXPECT_EQ(game.CheckAnswer(), road.right[k - 1]);
      PressNext();
    }
    ASSERT_TRUE(WaitForFinalScene(lesson));
    // Both roads earn at least one point, so each adds a row; a road worth 0 would need the
    // condition that the pairs test uses.
    ++posted;
    auto rows = Rows(posted);
    ASSERT_EQ(rows.size(), posted);
    EXPECT_EQ(rows.back().score, road.points);
  }
}

}  // namespace
}  // namespace question_test
