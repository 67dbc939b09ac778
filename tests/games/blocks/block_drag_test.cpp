// The palette that never runs out, picking chains up, dropping them in and out of the program
// area, the raised sorting order, and the scrolling strip.
#include <gtest/gtest.h>

#include "blocks_test_support.h"
#include "engine/core/runtime.h"
#include "engine/input/input_feed.h"
#include "games/blocks/drag_controller.h"

namespace blocks_test {
namespace {

// Moves a simulated finger frame by frame and calls the press and release handlers directly, then
// checks what the blocks or the strip did. SetUp makes the camera first, since PointAt converts
// through it, then a stage whose input gate is open, without which presses are refused. The area
// is centred at (0, -3) and 12 by 2 in size, so it covers x from -6 to 6 and y from -4 to -2; the
// tests choose their drop points by that. A drag also advances the static TopSortingOrder, which
// outlives a single test.
class BlockDragTest : public BlocksTest {
 protected:
  void SetUp() override {
    BlocksTest::SetUp();
    camera = StageCamera();
    stage = OpenStage();
    area = Area({0, -3, 0}, {12, 2});
  }
  // Puts the finger over a world point.
  void PointAt(engine::Vector3 world) {
    // The feed takes screen coordinates, so the world point goes through the camera. The frame
    // stepped afterwards lets a running drag act on the new position before the caller checks it.
    engine::Vector3 s = camera->WorldToScreenPoint(world);
    engine::InputFeed::SetPointerPosition({s.x, s.y});
    host.Step();
  }
  // Presses a block at its middle, moves it to `to` and lets it go there.
  void DragTo(ActionBlock* b, engine::Vector3 to) {
    PointAt(b->transform()->position());
    b->OnMouseDown();
    PointAt(to);
    b->OnMouseUp();
  }
  engine::GameObject* Palette() {
    // Made on first use, so a test that places no palette piece has no palette object either.
    if (!palette) palette = engine::GameObject::Create("Palette");
    return palette;
  }
  ActionBlock* PalettePiece(Action a, engine::Vector3 at) {
    ActionBlock* b = Block(a, at, 1.0f, true);
    // Order 5 lies below the orders that drags hand out, which start at 10, so a copy that still
    // has 5 shows that only the pressed piece was raised.
    b->SetSortingOrder(5);
    b->gameObject()->SetParent(Palette(), true);
    b->gameObject()->setName("Move Up");
    return b;
  }
  engine::Camera* camera = nullptr;
  frameworks::stages::MiniGameStage* stage = nullptr;
  games::blocks::ActionBlocksArea* area = nullptr;
  engine::GameObject* palette = nullptr;
};

TEST_F(BlockDragTest, APressedPalettePieceIsDraggedAndAnIdenticalPieceTakesItsPlace) {
  ActionBlock* piece = PalettePiece(Action::MoveUp, {-4, 2, 0});
  // Read before the press, because the press takes this order and moves the shared counter on by
  // one. Comparing with the value read keeps the test independent of earlier drags in the process.
  const int order = ActionBlock::TopSortingOrder();
  PointAt({-4, 2, 0});
  piece->OnMouseDown();
  EXPECT_TRUE(piece->isDragging);
  EXPECT_FALSE(piece->isMainPiece());
  EXPECT_EQ(piece->gameObject()->parent(), area->gameObject()) << "it became one of the child's blocks";
  EXPECT_EQ(piece->sr->sortingOrder, order);
  EXPECT_EQ(piece->sr->sortingLayerName, ActionBlock::TopSortingLayer);
  EXPECT_EQ(ActionBlock::TopSortingOrder(), order + 1);
  ASSERT_EQ(Palette()->childCount(), 1u);
  // The pressed piece has already moved under the area, so the palette's only child has to be the
  // copy.
  auto* copy = Palette()->GetChild(0)->GetComponent<ActionBlock>();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isMainPiece());
  EXPECT_FALSE(copy->isDragging);
  EXPECT_EQ(copy->name(), "Move Up");
  EXPECT_EQ(copy->sr->sortingOrder, 5);
  EXPECT_EQ(copy->blockAction, Action::MoveUp);
  EXPECT_EQ(copy->transform()->position(), engine::Vector3(-4, 2, 0));
  EXPECT_NE(copy->linkFemale.get(), piece->linkFemale.get()) << "the copy has links of its own";

  // It follows the finger; let go over the area with no plug in reach, it stays there, free.
  PointAt({1, -3, 0});
  EXPECT_NEAR(piece->transform()->position().x, 1, 1e-4);
  piece->OnMouseUp();
  EXPECT_FALSE(piece->isDragging);
  EXPECT_EQ(piece->sr->sortingLayerName, ActionBlock::BlocksSortingLayer);
  EXPECT_EQ(piece->sr->sortingOrder, order) << "the chain dragged last stays on top";
  // Leaves time for a shrink-away to destroy the block, had the drop counted as outside. The Ref
  // below then tells whether the block is still alive.
  host.Step(30);
  EXPECT_TRUE(engine::Ref<ActionBlock>(piece));
  EXPECT_FALSE(piece->hasPrevBlock());
}

TEST_F(BlockDragTest, TwoDragsInAFreshProcessTakeOrdersTenAndElevenAndTheOrderStopsAtItsCeiling) {
  // The absolute value 10 holds only if nothing in this process has dragged a block yet, as the
  // fixture's SetUp does not reset the counter.
  EXPECT_EQ(ActionBlock::TopSortingOrder(), 10);
  ActionBlock* a = Block(Action::MoveUp, {-2, -3, 0});
  ActionBlock* b = Block(Action::MoveUp, {2, -3, 0});
  DragTo(a, {-2, -3, 0});
  DragTo(b, {2, -3, 0});
  EXPECT_EQ(a->sr->sortingOrder, 10);
  EXPECT_EQ(b->sr->sortingOrder, 11);
  // TopSortingOrder returns a reference, so the test can jump to the ceiling. Both drags then take
  // the ceiling and the counter stays there.
  ActionBlock::TopSortingOrder() = ActionBlock::MaxSortingOrder;
  DragTo(a, {-2, -3, 0});
  DragTo(b, {2, -3, 0});
  EXPECT_EQ(b->sr->sortingOrder, ActionBlock::MaxSortingOrder) << "the order never overflows";
  EXPECT_EQ(ActionBlock::TopSortingOrder(), ActionBlock::MaxSortingOrder);
}

TEST_F(BlockDragTest, PickingUpTheSecondBlockTakesItsTailAndFreesThePlugInFront) {
  games::blocks::StartBlock* start = Start({-5, -3, 0});
  ActionBlock* b1 = Block(Action::MoveUp, {0, -3, 0});
  ActionBlock* b2 = Block(Action::MoveDown, {0, -3, 0});
  ActionBlock* b3 = Block(Action::MoveLeft, {0, -3, 0});
  ActionBlock* b4 = Block(Action::MoveRight, {0, -3, 0});
  Chain(start->maleLink.get(), {b1, b2, b3, b4});
  host.Step();
  // All four blocks were created at the same point, and linking is what puts them in a row, so the
  // position of b2 is read only after the chain is linked and a frame has run.
  PointAt(b2->transform()->position());
  b2->OnMouseDown();
  EXPECT_FALSE(b1->hasNextBlock());
  EXPECT_EQ(Walk(b2), (std::vector<ActionBlock*>{b2, b3, b4}));
  for (ActionBlock* b : {b2, b3, b4}) EXPECT_EQ(b->sr->sortingLayerName, ActionBlock::TopSortingLayer);
  PointAt({2, 0, 0});
  // Each block is one unit wide from socket to plug: b3 sits 1 to the right of b2 and b4 sits 2 to
  // the right.
  EXPECT_NEAR(b4->transform()->position().x, b2->transform()->position().x + 2, 1e-4) << "the tail follows";
  // Dropped onto the start plug, the picked chain goes before the first block.
  b2->linkFemale->possibleMaleLinksSet.push_back(start->maleLink);
  // Set by hand along with the candidate list, so the start plug counts as in reach when the chain
  // is let go.
  b2->linkFemale->closestPossibleLink = start->maleLink;
  PointAt({-4, -3, 0});
  b2->OnMouseUp();
  // b1 held the start plug before the drop. The picked chain goes in as a whole, so b1 ends up
  // behind its last block, b4.
  EXPECT_EQ(Walk(start->firstBlock()), (std::vector<ActionBlock*>{b2, b3, b4, b1}));
}

TEST_F(BlockDragTest, AChainLetGoOutsideTheAreaShrinksAwayWithItsTailAndCannotBePickedUpMeanwhile) {
  ActionBlock* head = Block(Action::MoveUp, {0, -3, 0});
  ActionBlock* tail = Block(Action::MoveDown, {1, -3, 0});
  Chain(head->linkMale.get(), {tail});
  // A Ref turns empty when its block is destroyed, while the raw pointers would dangle; the last
  // checks therefore use only these.
  engine::Ref<ActionBlock> rh(head), rt(tail);
  // y = 3 is well above the area's upper edge at y = -2.
  DragTo(head, {0, 3, 0});
  EXPECT_FALSE(head->isDragging);
  // After 0.15 s the shrink is under way but not over; the 0.25 s stepped later take it past its
  // end.
  host.StepSeconds(0.15);
  ASSERT_TRUE(rh);
  EXPECT_LT(head->transform()->localScale().x, 1);
  EXPECT_GT(head->transform()->localScale().x, 0);
  head->OnMouseDown();
  EXPECT_FALSE(head->isDragging) << "a user block outside the area is not picked up";
  host.StepSeconds(0.25);
  EXPECT_FALSE(rh);
  EXPECT_FALSE(rt);
}

TEST_F(BlockDragTest, APalettePiecePressedBeforeTheStageStartAnimationsEndStaysInThePaletteAndDragsLater) {
  engine::GameObject* g = engine::GameObject::Create("Later Stage");
  auto* later = g->AddComponent<frameworks::stages::MiniGameStage>();
  // The newer stage has replaced the one SetUp opened, and its gate is still closed, so the press
  // below is refused.
  ASSERT_EQ(frameworks::stages::MiniGameStage::Current().get(), later);
  ActionBlock* piece = PalettePiece(Action::MoveUp, {-4, 2, 0});
  engine::Ref<ActionBlock> live(piece);
  PointAt({-4, 2, 0});
  piece->OnMouseDown();
  piece->OnMouseUp();
  host.Step();
  ASSERT_TRUE(live);
  EXPECT_FALSE(piece->isDragging);
  EXPECT_TRUE(piece->isMainPiece()) << "no dead block is handed over";
  EXPECT_EQ(piece->gameObject()->parent(), Palette());
  EXPECT_EQ(Palette()->childCount(), 1u) << "no copy under it";

  ASSERT_TRUE(OpenGate(later));
  PointAt({-4, 2, 0});
  piece->OnMouseDown();
  EXPECT_TRUE(piece->isDragging) << "once the stage takes input, the same piece is picked up";
  EXPECT_FALSE(piece->isMainPiece());
  EXPECT_EQ(Palette()->childCount(), 1u) << "its fresh copy stands in the palette";
}

TEST_F(BlockDragTest, TheStripFollowsTheFingerCoastsAfterAReleaseAndStopsAtItsBounds) {
  engine::GameObject* g = engine::GameObject::Create("Strip");
  auto* strip = g->AddComponent<games::blocks::DragController>();
  // The left bound is the larger x: the strip's position is kept between -3 and 1.
  strip->leftBoundPosition = {1, 0, 0};
  strip->rightBoundPosition = {-3, 0, 0};
  PointAt({0, 3, 0});
  strip->OnMouseDown();
  EXPECT_FALSE(strip->isDragging) << "a press outside the area does not scroll";
  PointAt({0, -3, 0});
  strip->OnMouseDown();
  ASSERT_TRUE(strip->isDragging);
  PointAt({-0.1f, -3, 0});
  EXPECT_NEAR(g->transform()->position().x, -0.1f, 1e-4);
  // The last frame before the release moves the strip by -0.1, and that becomes its coasting speed
  // per frame.
  PointAt({-0.2f, -3, 0});
  strip->OnMouseUp();
  EXPECT_TRUE(strip->kinematicScroll);
  // Full speed for 0.5 s: the last frame's movement, every frame.
  host.Step(10);
  // Ten frames at -0.1 each add -1 to the -0.2 reached by hand, giving -1.2.
  EXPECT_NEAR(g->transform()->position().x, -0.2f - 1.0f, 1e-3);
  host.StepSeconds(3);
  EXPECT_FALSE(strip->kinematicScroll);
  EXPECT_NEAR(g->transform()->position().x, -3, 1e-5) << "stopped at the bound while coasting";
  // Placed beyond the left bound with neither a drag nor a coast running, so only the clamp can
  // bring it back to 1.
  g->transform()->setPosition({5, 0, 0});
  host.Step();
  EXPECT_NEAR(g->transform()->position().x, 1, 1e-5) << "the clamp runs every frame";
}

}  // namespace
}  // namespace blocks_test
