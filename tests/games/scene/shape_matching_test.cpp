// Shape matching and picture paging: the layout tables, a shape dropped on another outline
// flying back, every shape placed bringing the continue button, and the pages paged through.
#include "engine/core/transform.h"
#include "engine/physics/colliders_2d.h"
#include "games/scene/jigsaw/shape_controller.h"
#include "games/scene/shape_matching/drag_handler.h"
#include "games/scene/shape_matching/shape_game_controller.h"
#include "games/scene/shape_matching/shape_matching_game_controller.h"
#include "tests/games/scene/scene_fixture.h"

namespace scene_test {
namespace {

using games::scene::jigsaw::ShapeController;
using games::scene::shape_matching::DragHandler;
using games::scene::shape_matching::ShapeGameController;
using games::scene::shape_matching::ShapeMatchingGameController;

// The first five shapes go left, later ones right, at y = 3.2 - 1.5 * (index % 5): index 12 gives
// 0.2, and index 10 starts the right column over instead of opening a third.
TEST(ShapeLayout, TwoColumnsOfFiveAndOutlinesInRowsOfThree) {
  using games::scene::shape_matching::OutlinePosition;
  using games::scene::shape_matching::ShapeColumnPosition;
  const float shapes[][3] = {{0, -4, 3.2f}, {4, -4, -2.8f}, {5, 4, 3.2f}, {9, 4, -2.8f}, {10, 4, 3.2f}, {12, 4, 0.2f}};
  for (const auto& s : shapes) {
    const engine::Vector3 p = ShapeColumnPosition(static_cast<int>(s[0]));
    EXPECT_FLOAT_EQ(p.x, s[1]) << s[0];
    EXPECT_NEAR(p.y, s[2], 1e-5) << s[0];
  }
  // Outlines run left to right, then down, 1.5 apart: index 7 is column 7 % 3 = 1 (x = 0) and row
  // 7 / 3 = 2 (y = -1.5).
  const float outlines[][3] = {{0, -1.5f, 1.5f}, {2, 1.5f, 1.5f}, {3, -1.5f, 0}, {5, 1.5f, 0}, {7, 0, -1.5f}, {9, -1.5f, -3}};
  for (const auto& o : outlines) {
    const engine::Vector3 p = OutlinePosition(static_cast<int>(o[0]));
    EXPECT_FLOAT_EQ(p.x, o[1]) << o[0];
    EXPECT_FLOAT_EQ(p.y, o[2]) << o[0];
  }
}

class Shapes : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Open("Shapes Lesson");
    game = ShapeMatchingGameController::Instance.get();
    ASSERT_NE(game, nullptr);
  }
  // Keeps the shapes with role 1, the ones the tests drag. The pointers are borrowed from the
  // scene and are good only while it stays loaded.
  std::vector<ShapeController*> Loose() const {
    std::vector<ShapeController*> out;
    for (auto* s : game->shapesParentObject->GetComponentsInChildren<ShapeController>())
      if (s->role == 1) out.push_back(s);
    return out;
  }
  // A shape and its outline carry the same ID, so a shape's own ID gives its right target and
  // another shape's ID a wrong one.
  ShapeController* OutlineOf(int id) const {
    for (auto* s : game->deskPanel->GetComponentsInChildren<ShapeController>())
      if (s->ID() == id) return s;
    return nullptr;
  }
  // Positions are read as the drag starts, so a shape flying back must come to rest first. The
  // move has to be slow enough for physics to notice the overlap before the release.
  void DragOnto(ShapeController* shape, ShapeController* target) {
    DragWorld(shape->transform()->position(), target->transform()->position(), 24);
    Seconds(0.1);
  }
  ShapeMatchingGameController* game = nullptr;
};

// On its way to the outline the shape crosses a shape still in the tray: leaving that one while
// over the outline keeps the outline, so the drop counts.
TEST_F(Shapes, LeavingACrossedShapeKeepsTheOutlineTouched) {
  auto shapes = Loose();
  ASSERT_GE(shapes.size(), 2u);
  ShapeController* moving = shapes[0];
  auto* outline = OutlineOf(moving->ID())->GetComponent<engine::BoxCollider2D>();
  auto* crossed = shapes[1]->GetComponent<engine::BoxCollider2D>();
  ASSERT_TRUE(outline && crossed);
  // The trigger handlers are called by hand to fix the order of entering and leaving: the outline,
  // entered last, must survive the exit from the shape entered before it.
  moving->OnTriggerEnter2D(crossed);
  moving->OnTriggerEnter2D(outline);
  moving->OnTriggerExit2D(crossed);
  EXPECT_EQ(moving->contacted.get(), outline->gameObject());
  moving->OnTriggerEnter2D(crossed);
  moving->OnTriggerExit2D(outline);
  EXPECT_EQ(moving->contacted.get(), crossed->gameObject()) << "the box still overlapped";
  moving->OnTriggerExit2D(crossed);
  EXPECT_FALSE(moving->contacted);

  // The first order again, now followed by a real drag and release, so that the score is checked
  // as well as the contact.
  moving->OnTriggerEnter2D(crossed);
  moving->OnTriggerEnter2D(outline);
  moving->OnTriggerExit2D(crossed);
  kl::test::DragAt(host, kl::test::ScreenPointOfWorld(moving->gameObject()), kl::test::ScreenPointOfWorld(outline->gameObject()), 12);
  Seconds(0.1);
  EXPECT_EQ(game->score, 1) << "dropped on its outline";
}

TEST_F(Shapes, EveryShapeOnItsOutlineBringsContinueThenThePagesAreTurned) {
  auto shapes = Loose();
  ASSERT_EQ(shapes.size(), 6u);
  EXPECT_EQ(game->deskPanel->GetComponentsInChildren<ShapeController>().size(), 6u);
  // Taken before the first drag, as the place the shape must fly back to.
  const engine::Vector3 home = shapes[0]->transform()->position();
  EXPECT_FLOAT_EQ(home.x, -4.f);
  DragOnto(shapes[0], OutlineOf(shapes[1]->ID()));
  EXPECT_TRUE(shapes[0]->GetComponent<DragHandler>()->movingBack) << "another outline sends it back";
  Seconds(1.5);
  EXPECT_NEAR(glm::length(shapes[0]->transform()->position() - home), 0.f, 1e-3);
  EXPECT_FALSE(game->continueButton->activeSelf());
  // shapes[0] is dragged again, now to its own outline. A total of 6 for six shapes also shows
  // that its earlier wrong drop scored nothing.
  for (ShapeController* s : shapes) DragOnto(s, OutlineOf(s->ID()));
  EXPECT_EQ(game->score, 6);
  EXPECT_TRUE(game->continueButton->activeSelf()) << "the last shape brings the continue button";
  TapUi(game->continueButton.get());
  Seconds(0.1);
  EXPECT_EQ(QueuePage(), 1) << "on to the pictures";

  auto* pages = Find<ShapeGameController>();
  ASSERT_NE(pages, nullptr);
  engine::GameObject* holder = pages->gameObject();
  ASSERT_EQ(holder->childCount(), 3u);
  EXPECT_TRUE(holder->GetChild(0)->activeSelf()) << "the first picture shows by itself";
  for (int press = 1; press <= 3; ++press) {
    TapUi(pages->nextButton.get());
    Seconds(0.1);
    // The holder has children 0 to 2: presses 1 and 2 each swap one picture for the next, and
    // press 3 has no child 3 to look up.
    if (press < 3) {
      EXPECT_TRUE(holder->GetChild(static_cast<size_t>(press))->activeSelf());
      EXPECT_FALSE(holder->GetChild(static_cast<size_t>(press - 1))->activeSelf());
    }
  }
  EXPECT_EQ(QueuePage(), 2) << "the third press reports to the queue";
  // The third press also goes back to the first picture instead of leaving the position past the
  // end.
  EXPECT_EQ(pages->currentImgPos, 0);
}

}  // namespace
}  // namespace scene_test
