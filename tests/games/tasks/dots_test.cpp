// Connect the dots with scripted taps: only the next number takes a tap, each segment grows
// from where the previous vertex is, the last dot closes the loop, shows the picture and posts.
#include <cmath>

#include "engine/render/line_renderer.h"
#include "engine/ui/text_mesh_3d.h"
#include "games/tasks/dots/points_point.h"
#include "games/tasks/dots/task_points.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using games::tasks::dots::PointsPoint;
using games::tasks::dots::TaskPoints;

class Dots : public TaskFixture {
 protected:
  void Build() {
    root = Make("Dots", nullptr, {}, false);
    const engine::Vector3 at[] = {{-3, -2, 0}, {-3, 2, 0}, {3, 2, 0}, {3, -2, 0}};
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* dot = Tappable("Dot " + std::to_string(i + 1), root, at[i], 1.2f);
      dot->AddComponent<PointsPoint>()->Number = i + 1;
      Make("Number", dot)->AddComponent<engine::TextMesh3D>();
      dots.emplace_back(dot->GetComponent<PointsPoint>());
    }
    // An inactive dot is not counted.
    Tappable("Spare", root, {0, 0, 0})->AddComponent<PointsPoint>()->Number = 5;
    root->FindChild("Spare")->SetActive(false);
    line = Make("Line", root)->AddComponent<engine::LineRenderer>();
    line->positions = {{0, -4, 0}};
    picture = Make("Picture", root)->AddComponent<engine::SpriteRenderer>();
    guide = Make("Guide", root);
    finalScene = Make("Final Scene", nullptr, {}, false);
    task = root->AddComponent<TaskPoints>();
    task->randomHolder.randoms.clear();
    task->fadeGame = true;
    task->finalScene = finalScene->transform();
    task->Lines = line;
    task->Object = picture;
    task->FirstGuide = guide;
    root->SetActive(true);
  }
  engine::Vector3 Vertex(int i) const { return line->GetPosition(i); }

  engine::GameObject* root = nullptr;
  engine::GameObject* guide = nullptr;
  engine::GameObject* finalScene = nullptr;
  TaskPoints* task = nullptr;
  engine::Ref<engine::LineRenderer> line;
  engine::Ref<engine::SpriteRenderer> picture;
  std::vector<engine::Ref<PointsPoint>> dots;
};

TEST_F(Dots, DotsPopUpAndOnlyTheNextNumberDrawsAGrowingSegment) {
  Build();
  EXPECT_EQ(task->_drawPointsMax, 4);
  EXPECT_FALSE(picture->gameObject()->activeSelf());
  EXPECT_LT(dots[0]->transform()->localScale().x, 0.01f) << "a dot starts hidden";
  Seconds(1.6);
  for (const auto& d : dots) EXPECT_NEAR(d->transform()->localScale().x, 1.f, 1e-3f) << "every dot shown by 1.5 s";

  Tap(dots[2]->gameObject());
  EXPECT_EQ(task->ActiveNumber, 0) << "dot 3 while dot 1 is next";
  EXPECT_TRUE(guide->activeSelf());
  EXPECT_EQ(line->positionCount(), 1);

  Tap(dots[0]->gameObject());
  EXPECT_EQ(task->ActiveNumber, 1);
  EXPECT_FALSE(guide->activeSelf());
  EXPECT_EQ(dots[0]->GetComponentInChildren<engine::TextMesh3D>()->color, engine::Color(1, 0, 0, 1));
  Seconds(0.25);
  // The first segment runs from the stored first vertex (0, -4) to the dot, one step lower.
  EXPECT_NEAR(Vertex(0).x, -1.5f, 0.2f);
  EXPECT_NEAR(Vertex(0).y, -3.f, 0.2f);
  EXPECT_NEAR(Vertex(0).z, -0.5f, 0.1f);
  // Dot 2 tapped while segment 1 still grows: segment 2 starts from where vertex 0 is now.
  const engine::Vector3 midway = Vertex(0);
  Tap(dots[1]->gameObject());
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_NEAR(Vertex(1).x, midway.x, 0.15f);
  Seconds(0.6);
  EXPECT_EQ(Vertex(0), engine::Vector3(-3, -2, -1));
  EXPECT_EQ(Vertex(1), engine::Vector3(-3, 2, -1));
  EXPECT_LT(dots[0]->transform()->localScale().x, 0.01f) << "a reached dot shrinks away";

  Tap(dots[0]->gameObject());
  EXPECT_EQ(task->ActiveNumber, 2) << "a reached dot is not next any more";
}

TEST_F(Dots, TheLastDotClosesTheLoopThenThePictureThenThePostAndTheFinalScene) {
  SignIn("dots_kid");
  Build();
  Seconds(1.6);
  for (const auto& d : dots) {
    if (d != dots.front()) Seconds(0.3);
    Tap(d->gameObject());
  }
  EXPECT_TRUE(task->CheckTaskComplete());
  EXPECT_TRUE(line->loop);
  EXPECT_FALSE(picture->gameObject()->activeSelf());
  Seconds(0.9);
  EXPECT_FALSE(picture->gameObject()->activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(picture->gameObject()->activeSelf()) << "the picture 1 s after the loop closes";
  EXPECT_TRUE(line->enabled());
  EXPECT_TRUE(backend->Statistics(playerId).empty());
  Seconds(1.8);
  EXPECT_TRUE(line->enabled());
  Seconds(0.3);
  EXPECT_FALSE(line->enabled()) << "the line goes 2 s later";
  const auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 1);
  EXPECT_TRUE(rows[0].isRight);
  EXPECT_EQ(rows[0].exerciseId, 501);
  EXPECT_GE(rows[0].spentTime, 3);
  Seconds(1.5);
  EXPECT_TRUE(finalScene->activeSelf());
  EXPECT_EQ(Rows(2).size(), 1u) << "posted once";
}

}  // namespace
}  // namespace tasks_test
