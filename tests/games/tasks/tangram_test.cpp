// Shape fitting with scripted drags: a piece snaps only into its own outline, springs home
// elsewhere, turns the shorter way onto an exact target pose, and a placed piece stays put.
#include <cmath>

#include "frameworks/tasks/level_in_task.h"
#include "games/tasks/tangram/tangram_field.h"
#include "games/tasks/tangram/tangram_piece.h"
#include "games/tasks/tangram/task_tangram.h"
#include "games/tasks/toolkit/counter.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using games::tasks::Counter;
using games::tasks::tangram::TangramField;
using games::tasks::tangram::TangramPiece;
using games::tasks::tangram::TaskTangram;

// The same orientation: angles equal modulo 360.
::testing::AssertionResult SameAngle(float a, float b) {
  // Works for differences of more than one turn: 270 and -90 differ by 360, which fmod brings to
  // 0.
  const float d = std::fmod(std::fabs(a - b), 360.f);
  // A difference just under a full turn is also close: 359.97 leaves 0.03 on the other side and
  // passes.
  if (std::min(d, 360.f - d) < 0.05f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is not " << b;
}

// The piece, field and task pointers stay null until Build runs, so a test that drags must call it
// first.
class Tangram : public TaskFixture {
 protected:
  engine::GameObject* Level(const std::string& name) {
    engine::GameObject* l = Make(name, root);
    l->AddComponent<frameworks::tasks::LevelInTask>();
    return l;
  }
  TangramField* Field(engine::GameObject* level, const std::string& name, engine::Vector3 at) {
    return Tappable(name, level, at)->AddComponent<TangramField>();
  }
  TangramPiece* Piece(engine::GameObject* level, const std::string& name, engine::Vector3 at, TangramField* field) {
    auto* p = Tappable(name, level, at)->AddComponent<TangramPiece>();
    p->requiredField = field;
    return p;
  }
  engine::Transform* Pose(engine::GameObject* level, engine::Vector3 at, float angle, float scale) {
    engine::GameObject* g = Make("Pose", level, at);
    g->transform()->setEulerAngles({0, 0, angle});
    g->transform()->setLocalScale({scale, scale, 1});
    return g->transform();
  }
  void Build() {
    // The root stays inactive while the tree is built, so fields, poses and task settings are all
    // wired before SetActive(true) below brings the task to life.
    root = Make("Tangram", nullptr, {}, false);
    engine::GameObject* l1 = Level("Level 1");
    fa = Field(l1, "Field A", {3, 2, 0});
    fb = Field(l1, "Field B", {3, -2, 0});
    a = Piece(l1, "Piece A", {-4, 2, 0}, fa);
    b = Piece(l1, "Piece B", {-4, -2, 0}, fb);
    b->setTransformWhenDrop = Pose(l1, {3, -2, 0}, 270, 1.2f);
    spare = Piece(l1, "Spare", {-6, 0, 0}, nullptr);
    activateB = Make("Glow", l1, {}, false);
    b->activate = activateB;
    engine::GameObject* l2 = Level("Level 2");
    TangramField* fd = Field(l2, "Field D", {2, 0, 0});
    d = Piece(l2, "Piece D", {-2, 0, 0}, fd);
    d->setTransformWhenDrop = Pose(l2, {2, 0, 0}, 90, 1);
    d->curveTrajectory = {0, 3, 0};
    // Parked at y -20, far below the camera's view, which reaches only 5 units either side of the
    // centre.
    engine::GameObject* star = Make("Star", nullptr, {0, -20, 0});
    star->AddComponent<engine::SpriteRenderer>();
    counter = Make("Stars", nullptr, {0, 4, 0})->AddComponent<Counter>();
    counter->StarPrefab = star->GetComponent<engine::SpriteRenderer>();
    task = root->AddComponent<TaskTangram>();
    task->randomHolder.randoms.clear();
    task->fadeGame = true;
    task->counter = counter;
    root->SetActive(true);
    Seconds(1.1);
  }
  engine::Vector3 At(const TangramPiece* p) const { return p->transform()->position(); }
  void DragTo(TangramPiece* p, engine::Vector3 to) { DragWorld(At(p), to); }

  engine::GameObject* root = nullptr;
  engine::GameObject* activateB = nullptr;
  TaskTangram* task = nullptr;
  TangramField *fa = nullptr, *fb = nullptr;
  TangramPiece *a = nullptr, *b = nullptr, *spare = nullptr, *d = nullptr;
  engine::Ref<Counter> counter;
};

TEST_F(Tangram, TheShorterTurnEndsOnTheTargetAngle) {
  // The turn is signed. From -90 to 180 the plain difference is 270, so the shorter way is -90;
  // 350 to 10 crosses zero as +20 instead of -340. An exact half turn from 0 to 180 is expected as
  // +180.
  struct Case {
    float from, to, turn;
  } cases[] = {{0, 90, 90}, {0, 270, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {-90, 180, -90}, {45, 45 + 720, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    const float turn = TangramPiece::ShortestTurn(c.from, c.to);
    EXPECT_NEAR(turn, c.turn, 1e-3f);
    EXPECT_TRUE(SameAngle(c.from + turn, c.to));
  }
}

TEST_F(Tangram, WrongDropsSpringHomeAndTheRightOnesSnapAndSolveTheLevels) {
  // Comes before the drags because Rows, at the end, reads from the backend and player id that
  // this sets up.
  SignIn("tangram_kid");
  Build();
  // Four pieces are built, but the spare has no requiredField, so only A, B and D count.
  ASSERT_EQ(task->_forCheck.size(), 3u);
  struct Drop {
    TangramPiece** piece;
    TangramField** onto;  // none: the spare piece's drop next to its neighbour's field
    bool placed;
  } drops[] = {{&a, &fb, false}, {&spare, &fa, false}, {&a, &fa, true}};
  for (const Drop& drop : drops) {
    TangramPiece* p = *drop.piece;
    SCOPED_TRACE(p->name());
    const engine::Vector3 home = p->home();
    DragTo(p, (*drop.onto)->transform()->position());
    Seconds(0.6);
    EXPECT_EQ(p->IsPaired, drop.placed);
    // A has no pose of its own, so it is expected to land on the field's position.
    const engine::Vector3 expect = drop.placed ? (*drop.onto)->transform()->position() : home;
    EXPECT_NEAR(At(p).x, expect.x, 1e-3f);
    EXPECT_NEAR(At(p).y, expect.y, 1e-3f);
  }
  EXPECT_EQ(fa->pairedPieces.size(), 1u);
  EXPECT_TRUE(fb->pairedPieces.empty());
  EXPECT_EQ(LessonStatistic::Score, 0) << "the spare piece never holds the level up, but B is still out";

  // B has an exact pose at 270 degrees: it turns -90, not +270, and ends on the pose.
  DragTo(b, fb->transform()->position() + engine::Vector3(0.3f, 0.2f, 0));
  // Stops partway through the snap to sample the turn; the 0.4 s further down lets it finish.
  Seconds(0.25);
  EXPECT_TRUE(b->IsPaired);
  EXPECT_TRUE(activateB->activeSelf());
  const float midTurn = b->transform()->eulerAngles().z;
  // Maps the angle into -180 to 180, so 315 reads as -45. A piece turning the long way would show
  // something like 135 and fail the range below.
  const float signedMid = std::remainder(midTurn, 360.f);
  EXPECT_TRUE(signedMid < -5 && signedMid > -90) << "on its way down from 0 to -90: " << midTurn;
  Seconds(0.4);
  EXPECT_TRUE(SameAngle(b->transform()->eulerAngles().z, 270));
  EXPECT_NEAR(At(b).x, 3, 1e-3f);
  EXPECT_NEAR(At(b).y, -2, 1e-3f);
  EXPECT_NEAR(b->transform()->localScale().x, 1.2f, 1e-3f);
  EXPECT_EQ(LessonStatistic::Score, 1);
  EXPECT_TRUE(LessonStatistic::IsRight);

  // Placed for good: a drag moves nothing.
  DragWorld(At(a), {-6, -3, 0});
  Seconds(0.3);
  EXPECT_NEAR(At(a).x, 3, 1e-3f);

  Seconds(1.0);
  // D belongs to the second level, so dragging it makes sense only once that level has become
  // active.
  ASSERT_TRUE(d->gameObject()->activeInHierarchy());
  // Along the arc: 1 s, ending at the pose's 90 degrees.
  DragTo(d, {2, 0, 0});
  Seconds(0.5);
  EXPECT_TRUE(d->IsPaired);
  // The drop point and the pose both lie at y 0, so any height here comes from curveTrajectory.
  EXPECT_GT(At(d).y, 0.5f) << "on its way over the arc";
  Seconds(0.6);
  EXPECT_NEAR(At(d).x, 2, 1e-3f);
  EXPECT_NEAR(At(d).y, 0, 1e-3f);
  EXPECT_TRUE(SameAngle(d->transform()->eulerAngles().z, 90));
  Seconds(2.5);
  EXPECT_TRUE(task->CheckTaskComplete());
  const auto rows = Rows(1);
  // Guards rows[0] below; both levels are reported together in one row with a score of 2.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 2);
  EXPECT_EQ(counter->_counter, 2);
}

}  // namespace
}  // namespace tasks_test
