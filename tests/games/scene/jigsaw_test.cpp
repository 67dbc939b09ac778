// Jigsaw pictures in their lesson scene: a shape released over another shape's slot flies back
// and shrinks, one over its own slot snaps in; the last piece posts the picture once; a repeat
// rebuilds every slot and shape without doubling the slots still waiting.
#include "engine/core/transform.h"
#include "games/scene/jigsaw/jigsaw_puzzle_game_controller.h"
#include "games/scene/jigsaw/jigsaw_drag_handler.h"
#include "games/scene/jigsaw/shape_controller.h"
#include "tests/games/scene/scene_fixture.h"

namespace scene_test {
namespace {

using games::scene::jigsaw::JigsawPuzzleGameController;
using games::scene::jigsaw::JigsawDragHandler;
using games::scene::jigsaw::Puzzle;
using games::scene::jigsaw::ShapeController;

class Jigsaw : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    SignIn("jigsaw_kid");
    Open("Jigsaw Lesson");
    game = JigsawPuzzleGameController::Instance.get();
    ASSERT_NE(game, nullptr);
    TapUi(engine::GameObject::Find("Games/Jigsaw/Jigsaw Canvas/Intro Panel/Start Button"));
    Seconds(0.2);
    puzzle = game->GetCurrentPuzzle();
    ASSERT_NE(puzzle, nullptr);
  }
  std::vector<ShapeController*> Loose() const {
    std::vector<ShapeController*> out;
    for (auto* s : puzzle->GetShapeObjectsParent()->GetComponentsInChildren<ShapeController>())
      if (s->role == 1) out.push_back(s);
    return out;
  }
  ShapeController* SlotOf(int id) const {
    for (auto* s : puzzle->GetEmptyObjectsParent()->GetComponentsInChildren<ShapeController>())
      if (s->ID() == id) return s;
    return nullptr;
  }
  void DragOnto(ShapeController* shape, ShapeController* slot) {
    DragWorld(shape->transform()->position(), slot->transform()->position(), 24);
    Seconds(0.1);
  }
  JigsawPuzzleGameController* game = nullptr;
  Puzzle* puzzle = nullptr;
};

TEST_F(Jigsaw, WrongSlotFliesBackOwnSlotPlacesAndTheLastPiecePostsOnce) {
  auto shapes = Loose();
  ASSERT_EQ(shapes.size(), 3u);
  ASSERT_EQ(puzzle->GetEmptyObjectsParent()->childCount(), 3u);
  EXPECT_NEAR(shapes[0]->transform()->localScale().x, 0.8f, 1e-4);
  // The roof dropped on the door's slot, well away from its own.
  ShapeController* roof = nullptr;
  for (auto* s : shapes)
    if (s->ID() == 2) roof = s;
  ASSERT_NE(roof, nullptr);
  const engine::Vector3 home = roof->transform()->position();
  DragOnto(roof, SlotOf(3));
  EXPECT_EQ(roof->role, 1) << "another shape's slot does not take it";
  EXPECT_TRUE(roof->GetComponent<JigsawDragHandler>()->movingBack());
  Seconds(1.5);
  EXPECT_NEAR(glm::length(roof->transform()->position() - home), 0.f, 1e-3) << "it flew home";
  EXPECT_NEAR(roof->transform()->localScale().x, 0.8f, 1e-4);
  EXPECT_EQ(puzzle->score, 0);

  for (size_t i = 0; i < shapes.size(); ++i) {
    ShapeController* slot = SlotOf(shapes[i]->ID());
    ASSERT_NE(slot, nullptr);
    const engine::Vector3 place = slot->transform()->position();
    DragOnto(shapes[i], slot);
    EXPECT_EQ(shapes[i]->role, 0) << "placed";
    EXPECT_NEAR(glm::length(shapes[i]->transform()->position() - place), 0.f, 1e-3);
  }
  EXPECT_TRUE(puzzle->CheckTaskComplete());
  auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u) << "one post for the picture";
  EXPECT_EQ(rows[0].score, 1);
  EXPECT_TRUE(rows[0].isRight);
  Seconds(2.5);
  EXPECT_TRUE(game->GetContinueButton()->activeSelf()) << "the continue button follows";

  // The again button beside it repeats the picture: three slots again, three loose shapes,
  // both buttons hidden.
  engine::GameObject* again = game->GetContinueButton()->FindChild("Again Button");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->activeInHierarchy());
  TapUi(again);
  Seconds(0.2);
  EXPECT_FALSE(puzzle->CheckTaskComplete());
  EXPECT_EQ(puzzle->GetEmptyObjectsParent()->childCount(), 3u);
  EXPECT_EQ(Loose().size(), 3u);
  EXPECT_FALSE(game->GetContinueButton()->activeSelf());
  // A second repeat before anything is placed does not double the waiting slots.
  game->Repeat();
  Seconds(0.2);
  EXPECT_EQ(puzzle->GetEmptyObjectsParent()->childCount(), 3u);
  EXPECT_EQ(backend->Statistics(playerId).size(), 1u);

  // The repeated picture is played again and posted as a run of its own.
  for (ShapeController* s : Loose()) DragOnto(s, SlotOf(s->ID()));
  EXPECT_TRUE(puzzle->CheckTaskComplete());
  EXPECT_EQ(Rows(2).size(), 2u);
}

TEST_F(Jigsaw, ContinueShowsTheNextPictureAndAfterTheLastTheQueueMovesOn) {
  for (int picture = 0; picture < 2; ++picture) {
    SCOPED_TRACE("picture " + std::to_string(picture + 1));
    puzzle = game->GetCurrentPuzzle();
    ASSERT_NE(puzzle, nullptr);
    for (ShapeController* s : Loose()) DragOnto(s, SlotOf(s->ID()));
    ASSERT_TRUE(puzzle->CheckTaskComplete());
    Seconds(2.6);
    TapUi(game->GetContinueButton());
    Seconds(0.2);
  }
  EXPECT_TRUE(game->CheckTaskComplete());
  EXPECT_EQ(QueuePage(), 1);
  EXPECT_EQ(Rows(2).size(), 2u) << "a post per picture";
}

}  // namespace
}  // namespace scene_test
