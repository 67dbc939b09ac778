// Link the pairs: the bar's angle, selecting and linking by taps, unlinking, the Next rule, and
// taps after the answer.
#include "games/question/find_pair/find_pair.h"
#include "question_fixture.h"

namespace question_test {
namespace {

namespace fp = games::question::find_pair;

// A bar looks the same from either end, so a direction and its opposite must give one angle: (2,
// 2) and (-2, -2) both give 45. The upright cases have x = 0, where a plain y / x slope would
// divide by zero.
TEST(FindPairBar, TheAngleFoldsIntoAHalfTurnAndCopesWithUprightBars) {
  struct Case {
    engine::Vector2 d;
    float degrees;
  } cases[] = {{{0, 2}, 90}, {{0, -2}, 90}, {{2, 2}, 45}, {{-2, -2}, 45}, {{-2, 2}, -45}, {{3, 0}, 0}, {{-3, 0}, 0}};
  for (const auto& c : cases) EXPECT_NEAR(fp::FindPair::BarAngle(c.d), c.degrees, 1e-4) << c.d.x << ", " << c.d.y;
}

class PairFixture : public QuestionFixture {
 protected:
  fp::FindPair& Game(GameConstructor* lesson) { return lesson->GetCurrentQuestion()->findPair; }
  // The tap is aimed at the parent of the BackFon object, not at BackFon itself.
  void TapImg(const fp::Img& img) { Tap(img.BackFon->gameObject()->parent()); }
};

TEST_F(PairFixture, ThePairsLessonIsWonOrLostByTapsAndPostsItsPoints) {
  struct Road {
    const char* name;
    bool linkTheOddOne;  // the second question's picture without a partner linked instead
    bool crossFirst;     // the first question's first two fruits linked to each other's shadow
    int points;
  } roads[] = {{"all right", false, false, 2}, {"odd one linked", true, false, 1}, {"crossed", true, true, 0}};
  // Counts the rows expected so far. It grows only for roads with points, since a run that scores
  // 0 posts nothing, so the "crossed" road must leave the number of rows as it was.
  size_t posted = 0;
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    GameConstructor* lesson = OpenScene("Question Pairs Lesson");
    ASSERT_NE(lesson, nullptr);
    for (int k = 1; k <= 2; ++k) {
      SCOPED_TRACE("question " + std::to_string(k));
      ASSERT_TRUE(WaitForQuestion(lesson, k));
      host.StepSeconds(1.5);
      auto& game = Game(lesson);
      // Returns a reference into Images2, so the pointers stored in links name the game's own
      // pictures and not copies. An id that is not found falls back to the first picture.
      auto partner = [&game](int id) -> fp::Img& {
        for (auto& b : game.Images2)
          if (b.Id == id) return b;
        return game.Images2.front();
      };
      std::vector<std::pair<fp::Img*, fp::Img*>> links;
      for (auto& a : game.Images1)
        if (!a.DoNotHavePair) links.push_back({&a, &partner(a.CorrectPairId)});
      // Only the second ends change places: (a0, b0), (a1, b1) becomes (a0, b1), (a1, b0). The
      // number of links stays the same, so Next still turns on and only the judgement differs.
      if (k == 1 && road.crossFirst) std::swap(links[0].second, links[1].second);
      // The odd picture takes the place of the first one in links, which leaves that one unlinked.
      // The partner side is still fully used, so the question can be finished, but wrongly.
      if (k == 2 && road.linkTheOddOne)
        for (auto& a : game.Images1)
          if (a.DoNotHavePair) links[0].first = &a;
      for (const auto& l : links) {
        // Checked before each link, so Next has to stay off until the last one is made.
        EXPECT_FALSE(next->interactable());
        TapImg(*l.first);
        TapImg(*l.second);
      }
      EXPECT_TRUE(next->interactable()) << "every picture of the smaller group is linked";
      PressNext();
    }
    ASSERT_TRUE(WaitForFinalScene(lesson));
    if (road.points > 0) ++posted;
    auto rows = Rows(posted);
    ASSERT_EQ(rows.size(), posted);
    if (road.points > 0) EXPECT_EQ(rows.back().score, road.points);
  }
}

TEST_F(PairFixture, SelectionsMoveLinksComeUndoneAndTapsAfterTheAnswerChangeNothing) {
  GameConstructor* lesson = OpenScene("Question Pairs Lesson");
  ASSERT_NE(lesson, nullptr);
  ASSERT_TRUE(WaitForQuestion(lesson, 1));
  host.StepSeconds(1.5);
  auto& game = Game(lesson);
  auto& a = game.Images1;
  auto& b = game.Images2;
  TapImg(a[0]);
  TapImg(a[0]);  // the highlight goes, the selection stays
  EXPECT_TRUE(game.SelectImg);
  TapImg(a[1]);  // the selection moves within the group
  EXPECT_EQ(game.LastClickedImage, &a[1]);
  // The selection sits on a[1] by now, so this tap must link a[1] and leave a[0], which was
  // selected earlier, without a link.
  TapImg(b[0]);
  EXPECT_TRUE(a[1].HaveTransaction && b[0].HaveTransaction);
  EXPECT_FALSE(a[0].HaveTransaction);
  EXPECT_EQ(a[1].CurrentPairIndex, 0);
  ASSERT_TRUE(a[1].Line);
  EXPECT_NEAR(a[1].Line->localScale().y, 0.17f, 1e-5);
  TapImg(a[2]);
  // The tap must not link a[2] to b[0]: it only frees a[1] and b[0] and drops the waiting
  // selection, so the next tap starts afresh.
  TapImg(b[0]);  // a linked picture: its link comes undone and the waiting selection with it
  EXPECT_FALSE(a[1].HaveTransaction || b[0].HaveTransaction);
  EXPECT_FALSE(game.SelectImg);
  // Destroyed bars can still be listed as children until the engine removes them, so those pending
  // destruction are left out of the count.
  size_t kept = 0;
  for (const auto& c : game.miscellaneousObjects->children())
    if (!c->pendingDestroy()) ++kept;
  EXPECT_EQ(kept, 1u) << "only the hidden bar template is left";
  // Links by position, whatever the right pairs are, because Next asks only for complete links.
  for (size_t i = 0; i < 3; ++i) {
    TapImg(a[i]);
    TapImg(b[i]);
  }
  EXPECT_TRUE(next->interactable());
  PressNext();
  host.Step(2);
  // This picture is linked, and before the answer a tap on it would undo the link, as the tap on
  // b[0] did above. A link that survives shows that the tap was ignored.
  TapImg(a[0]);
  EXPECT_TRUE(a[0].HaveTransaction) << "after the answer taps change no link";
}

}  // namespace
}  // namespace question_test
