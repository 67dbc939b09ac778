// The shell game on the simulated clock: covers lifted and lowered, scripted swaps along their
// arcs, taps refused while covers move or lift, and the post after the last level.
#include "engine/physics/collider_2d.h"
#include "games/tasks/toolkit/confuse/confuse_item.h"
#include "games/tasks/toolkit/confuse/task_confuse.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using games::tasks::ConfuseItem;
using games::tasks::TaskConfuse;

struct LevelScript {
  float duration;
  std::vector<std::pair<int, int>> swaps;  // cover indices
};

class Confuse : public TaskFixture {
 protected:
  // Three covers at x = -3, 0, 3; `hidden` marks the ones hiding a ball.
  void Build(const std::vector<bool>& hidden, const std::vector<LevelScript>& levels) {
    root = Make("Confuse", nullptr, {}, false);
    for (size_t i = 0; i < hidden.size(); ++i) {
      engine::GameObject* g = Tappable("Cover", root, {-3.f + 3.f * static_cast<float>(i), 0, 0}, 1.5f);
      auto* c = g->AddComponent<ConfuseItem>();
      c->LookMove = {0, 1.5f, 0};
      if (hidden[i]) c->Object = Make("Ball", root, g->transform()->localPosition() + engine::Vector3(0, 0, 0.1f));
      covers.emplace_back(c);
    }
    task = root->AddComponent<TaskConfuse>();
    task->fadeGame = true;
    for (const LevelScript& l : levels) {
      TaskConfuse::Fuses f;
      f.Duration = l.duration;
      for (auto [a, b] : l.swaps) f.Fusing.push_back({covers[a], covers[b]});
      task->Levels.push_back(f);
    }
    root->SetActive(true);
  }
  bool Pressable(int i) const { return covers[i]->GetComponent<engine::Collider2D>()->enabled(); }
  float X(int i) const { return covers[i]->transform()->position().x; }
  float Y(int i) const { return covers[i]->transform()->position().y; }

  engine::GameObject* root = nullptr;
  TaskConfuse* task = nullptr;
  std::vector<engine::Ref<ConfuseItem>> covers;
};

TEST_F(Confuse, ObjectsAreShownThenTheScriptedSwapsRunAlongArcsAndTheCoversBecomePressable) {
  Build({false, true, false}, {{1.f, {{1, 0}, {0, 2}}}});
  engine::GameObject* ball = covers[1]->Object.get();
  EXPECT_EQ(ball->parent(), covers[1]->gameObject()) << "the object rides with its cover";
  Seconds(1.3);  // 1 s, then the lift of 0.5 s
  EXPECT_GT(Y(1), 0.5f) << "the cover with the ball lifts";
  EXPECT_NEAR(Y(0), 0, 1e-3) << "an empty cover stays";
  EXPECT_NE(ball->parent(), covers[1]->gameObject()) << "the ball stays put while its cover lifts";
  Seconds(1.3);
  EXPECT_NEAR(Y(1), 0, 1e-3);
  EXPECT_EQ(ball->parent(), covers[1]->gameObject());
  EXPECT_FALSE(Pressable(0));
  // Swaps start 2.5 s after the lift; each takes 1 s.
  Seconds(0.5 + 0.5);
  EXPECT_FALSE(Pressable(1)) << "covers cannot be pressed while they move";
  Seconds(2.2);
  EXPECT_NEAR(X(1), -3, 1e-3) << "cover 1 took cover 0's place";
  EXPECT_NEAR(X(0), 3, 1e-3) << "cover 0 went to the middle, then on to cover 2's place";
  EXPECT_NEAR(X(2), 0, 1e-3);
  EXPECT_NEAR(ball->transform()->position().x, -3, 1e-3) << "the ball travelled with its cover";
  EXPECT_TRUE(Pressable(0) && Pressable(1) && Pressable(2));
}

TEST_F(Confuse, EmptyCoversLiftWithoutScoreFoundOnesTakeNoTapAndTheLastFindEndsTheLevel) {
  SignIn();
  Build({true, false, true}, {{1.f, {}}});
  Seconds(1 + 1.5 + 0.5 + 0.6);  // no swaps: pressable 2.5 s after the objects were shown
  ASSERT_TRUE(Pressable(1));
  Tap(covers[1]->gameObject());
  Seconds(0.3);
  EXPECT_TRUE(covers[1]->Looked);
  EXPECT_FALSE(covers[1]->Selected);
  EXPECT_EQ(LessonStatistic::Score, 0);
  Tap(covers[0]->gameObject());
  EXPECT_TRUE(covers[0]->Selected);
  EXPECT_FALSE(task->IsComplete()) << "one object is still hidden";
  Tap(covers[0]->gameObject());  // found: refused
  Tap(covers[2]->gameObject());
  EXPECT_TRUE(task->IsComplete());
  EXPECT_EQ(LessonStatistic::Score, 1);
  // The next level starts 2 s later; with none left the post follows 1 s after that.
  Seconds(2.9);
  EXPECT_TRUE(backend->Statistics(playerId).empty());
  Seconds(0.3);
  auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 1);
  Seconds(1.1);
  EXPECT_FALSE(root->activeSelf()) << "the final scene 4 s after the last find";
}

TEST_F(Confuse, ALiftedCoverIgnoresPressesUntilItIsBack) {
  Build({false, true, false}, {{0.5f, {}}});
  Seconds(3.6);
  Tap(covers[0]->gameObject());
  ASSERT_TRUE(covers[0]->Looked);
  Seconds(0.2);
  Tap(covers[0]->gameObject());
  Seconds(1.5);
  EXPECT_FALSE(covers[0]->Looked);
  EXPECT_NEAR(Y(0), 0, 1e-3) << "one lift, not two";
}

}  // namespace
}  // namespace tasks_test
