// The sea jigsaw on the lesson's own template with scripted drags: a piece let go near its own
// place glides in and stays, anywhere else it glides home, and the last piece placed posts the
// lesson once and shows the final scene.
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/input/input_feed.h"
#include "games/tasks/sea_jigsaw/sea_puzzle_manager.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using games::tasks::sea_jigsaw::PuzzleCellController;
using games::tasks::sea_jigsaw::SeaPuzzleManager;

// Plays the jigsaw from its template by dragging pieces with a scripted pointer and reading the
// flags and positions they end with. Build fills manager, which Piece and Place rely on, so it
// comes first in each test. DragPieceTo drags and then waits out the glide; tests that look at a
// piece during its glide call DragWorld or set the input feed themselves. One test skips input
// altogether and calls the manager's release check directly.
class SeaJigsaw : public TaskFixture {
 protected:
  void Build() {
    auto* tmpl = engine::Resources::Load<engine::GameObject>("Tasks/SeaJigsaw/Sea Jigsaw Task");
    ASSERT_NE(tmpl, nullptr);
    root = engine::Instantiate(tmpl);
    finalScene = Make("Final Scene", nullptr, {}, false);
    auto* task = root->GetComponent<frameworks::tasks::TaskParent>();
    task->fadeGame = true;
    task->finalScene = finalScene->transform();
    root->SetActive(true);
    manager = root->GetComponentInChildren<SeaPuzzleManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->cells.size(), 4u);
    Seconds(0.1);
  }
  PuzzleCellController* Piece(size_t i) const { return manager->cells[i].get(); }
  // Piece i belongs to child i of the holder; the two lists are matched by index.
  engine::Vector3 Place(size_t i) const { return manager->correctPosHolder->GetChild(i)->position(); }
  void DragPieceTo(size_t i, engine::Vector3 to) {
    DragWorld(Piece(i)->transform()->position(), to);
    Seconds(1.5);  // the glide ends
  }
  // Distance in the plane only; z is left out.
  static float Apart(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

  engine::GameObject* root = nullptr;
  engine::GameObject* finalScene = nullptr;
  SeaPuzzleManager* manager = nullptr;
};

TEST_F(SeaJigsaw, APieceGoesOnlyOntoItsOwnPlace) {
  Build();
  EXPECT_EQ(SeaPuzzleManager::Instance.get(), manager);
  const engine::Vector3 home = Piece(0)->startPos;
  DragPieceTo(0, Place(1));  // another piece's place
  EXPECT_FALSE(Piece(0)->inCorrectPos);
  EXPECT_LT(Apart(Piece(0)->transform()->position(), home), 1e-4f) << "back where it started";
  EXPECT_EQ(Piece(0)->_spriteRenderer->sortingOrder, 2);

  // The offset is sqrt(0.09 + 0.04), about 0.36, inside the release distance of 0.5, so the piece
  // is accepted without an exact hit.
  DragPieceTo(0, {Place(0).x + 0.3f, Place(0).y - 0.2f, 0});
  EXPECT_TRUE(Piece(0)->inCorrectPos);
  EXPECT_LT(Apart(Piece(0)->transform()->position(), Place(0)), 1e-4f) << "glided into its place";
  // The drag starts on the piece where it now lies, so the press does hit it and is refused
  // because it is already placed.
  DragPieceTo(0, home);  // a placed piece takes no more presses
  EXPECT_LT(Apart(Piece(0)->transform()->position(), Place(0)), 1e-4f);
  EXPECT_FALSE(finalScene->activeSelf());
}

TEST_F(SeaJigsaw, APieceGrabbedWhileGlidingHomeReachesHomeBeforeItFollows) {
  Build();
  PuzzleCellController* p = Piece(0);
  const engine::Vector3 home = p->startPos;
  // About 3.6 units from home, which leaves enough of the glide to grab the piece on its way.
  const engine::Vector3 away{home.x - 3, home.y + 2, 0};  // the fish starts on the right
  DragWorld(home, away);
  host.Step();
  ASSERT_TRUE(p->moveToStartPos);
  // Grabbed on its way home and held still beside the start.
  const engine::Vector3 hold{home.x - 1.5f, home.y + 1, 0};
  // The piece is moving, so its screen point is read right before the press; the point of the
  // release would be out of date.
  const engine::Vector2 grab = kl::test::ScreenPointOfWorld(p->gameObject());
  engine::InputFeed::SetPointerPosition(grab);
  engine::InputFeed::SetPointerButton(0, true);
  host.Step();
  ASSERT_TRUE(p->inMove);
  engine::InputFeed::SetPointerPosition(kl::test::ScreenPointOf(hold));
  float last = Apart(p->transform()->position(), home);
  // The held point is about 1.8 units from home. A piece that followed the finger would jump there
  // and stay, and the distance would stop shrinking; a strict decrease over three frames shows it
  // is still gliding.
  for (int i = 0; i < 3; ++i) {
    host.Step();
    const float now = Apart(p->transform()->position(), home);
    EXPECT_LT(now, last) << "it left its glide for the finger";
    last = now;
  }
  Seconds(1);
  EXPECT_FALSE(p->moveToStartPos);
  EXPECT_LT(Apart(p->transform()->position(), hold), 1e-3f) << "home reached, it follows the finger";
  // The button is let go so that the test does not end with a drag under way.
  engine::InputFeed::SetPointerButton(0, false);
  host.Step();
}

TEST_F(SeaJigsaw, ReleaseDistanceDecidesPlacedOrHome) {
  Build();
  struct Case {
    float off;
    bool placed;
  };
  // The limit itself is outside: 0.49 is placed and 0.5 goes home. Each case uses a piece of its
  // own, four for four, so no earlier result carries over.
  const Case cases[] = {{0.f, true}, {0.49f, true}, {0.5f, false}, {0.8f, false}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].off);
    PuzzleCellController* p = Piece(i);
    // Set by hand to stand for a piece being dragged, because CheckPos is called without any
    // pointer input.
    p->inMove = true;
    p->transform()->setPosition({Place(i).x, Place(i).y + cases[i].off, 0});
    manager->CheckPos(p);
    // No step runs after the call, so these are the decisions themselves: the drag ends and
    // exactly one of the two glides is chosen.
    EXPECT_FALSE(p->inMove);
    EXPECT_EQ(p->inCorrectPos, cases[i].placed);
    EXPECT_EQ(p->moveToCorrectPos, cases[i].placed);
    EXPECT_EQ(p->moveToStartPos, !cases[i].placed);
  }
}

TEST_F(SeaJigsaw, TheLastPiecePostsOnceAndEndsTheLesson) {
  SignIn("sea_kid");
  Build();
  for (size_t i = 0; i < 3; ++i) DragPieceTo(i, Place(i));
  EXPECT_TRUE(backend->Statistics(playerId).empty());
  EXPECT_FALSE(manager->CheckAnswer());
  // Dragged without the wait in DragPieceTo, so that the next check sees the piece before its
  // glide ends.
  DragWorld(Piece(3)->transform()->position(), {Place(3).x + 0.2f, Place(3).y, 0});
  EXPECT_TRUE(Piece(3)->moveToCorrectPos) << "the lesson ends on the release, while the piece still glides";
  const auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 1);
  EXPECT_TRUE(rows[0].isRight);
  Seconds(2);
  EXPECT_TRUE(finalScene->activeSelf());
  // Counted again after the glide and the final scene, when a second post would have shown up.
  EXPECT_EQ(backend->Statistics(playerId).size(), 1u);
}

}  // namespace
}  // namespace tasks_test
