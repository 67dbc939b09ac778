// Chains as data: walking them, inserting a dropped chain, the snap candidates of a socket, the
// per-frame layout, deleting a tail, the loop's frame and count, the raised sorting order.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "blocks_test_support.h"
#include "engine/core/runtime.h"

namespace blocks_test {
namespace {

using games::blocks::LoopBlockPart;
using games::blocks::LoopButton;

// A block's linkFemale is its socket, held by the block before it; its linkMale is the plug that
// holds the block after it. Chain hangs the listed blocks one after another on a plug, and Walk
// collects a chain in order from its first block.
TEST_F(BlocksTest, AChainIsWalkedFromItsFirstBlockAndALoneBlockIsItsOwnLast) {
  ActionBlock* lone = Block(Action::MoveUp, {0, 0, 0});
  EXPECT_EQ(Walk(lone), std::vector<ActionBlock*>{lone});
  EXPECT_EQ(lone->lastBlock(), lone);
  EXPECT_FALSE(lone->hasPrevBlock());
  EXPECT_FALSE(lone->hasNextBlock());

  games::blocks::StartBlock* start = Start({-3, 0, 0});
  ActionBlock* a = Block(Action::MoveUp, {0, 2, 0});
  ActionBlock* b = Block(Action::MoveDown, {2, 2, 0});
  Chain(start->maleLink.get(), {a, b});
  EXPECT_TRUE(start->hasActionBlocks());
  EXPECT_EQ(start->firstBlock(), a);
  // A block on the start plug has a link but no block before it, so hasPrevBlock is true while
  // prevBlock is null. Code that follows prevBlock has to test the pointer, not the flag.
  EXPECT_TRUE(a->hasPrevBlock());
  EXPECT_EQ(a->prevBlock(), nullptr) << "the start plug has no block";
  EXPECT_EQ(b->prevBlock(), a);
  EXPECT_EQ(a->nextBlock(), b);
  EXPECT_EQ(a->lastBlock(), b);
  // Both sides are written and cleared together.
  EXPECT_EQ(a->linkMale->linkedFemale.get(), b->linkFemale.get());
  // Called on the socket only, yet it also frees a's plug, as the next two checks show.
  b->linkFemale->DisconnectLink();
  EXPECT_FALSE(a->hasNextBlock());
  EXPECT_FALSE(b->hasPrevBlock());
  b->linkFemale->DisconnectLink();  // a free socket: nothing happens
  start->ClearLink();
  EXPECT_FALSE(start->hasActionBlocks());
  EXPECT_EQ(a->linkFemale->linkedMale.get(), start->maleLink.get()) << "ClearLink forgets on the plug's side only";
}

TEST_F(BlocksTest, ADroppedChainGoesBetweenTheNearestPlugsBlockAndItsOldFollower) {
  ActionBlock* p = Block(Action::MoveRight, {0, 0, 0});
  ActionBlock* x = Block(Action::MoveDown, {1, 0, 0});
  Chain(p->linkMale.get(), {x});
  ActionBlock* a = Block(Action::MoveUp, {0, 3, 0});
  ActionBlock* b = Block(Action::MoveLeft, {1, 3, 0});
  ActionBlock* c = Block(Action::PickUp, {2, 3, 0});
  Chain(a->linkMale.get(), {b, c});
  // Set by hand in place of the scan that runs during a drag, so connecting is tested without one.
  a->linkFemale->closestPossibleLink = p->linkMale.get();
  // Before this there are two chains, p x and a b c. The socket of a takes p's plug, and x, which
  // held that plug, moves to the plug of c, the last block dropped. Without that move x would be
  // cut off.
  a->linkFemale->ConnectClosestPossibleLink();
  EXPECT_EQ(Walk(p), (std::vector<ActionBlock*>{p, a, b, c, x}));
  EXPECT_EQ(p->linkMale->sr->color.a, 0) << "the plug is hidden once held";
  // With no live candidate nothing happens.
  ActionBlock* d = Block(Action::MoveUp, {5, 5, 0});
  d->linkFemale->ConnectClosestPossibleLink();
  EXPECT_FALSE(d->hasPrevBlock());
}

TEST_F(BlocksTest, TheSocketOfADraggedBlockChoosesTheNearestCandidateAndForgetsOnAnyExit) {
  ActionBlock* dragged = Block(Action::MoveUp, {0, 0, 0});
  // Plugs at the same distance from the socket (at -0.5, 0) on either side.
  ActionBlock* left = Block(Action::MoveDown, {-4, 3, 0});
  // Blocks are 1 wide with the plug on the right edge, so the plugs are at x = -3.5 and 2.5, each
  // 3 away from the socket's -0.5 sideways and 3 above it.
  ActionBlock* right = Block(Action::MoveDown, {2, 3, 0});
  ActionBlock* far = Block(Action::MoveDown, {0, 9, 0});
  LinkFemale* socket = dragged->linkFemale.get();
  auto* leftPlug = left->linkMale.get();
  auto* rightPlug = right->linkMale.get();
  auto* farPlug = far->linkMale.get();
  auto collider = [](LinkMale* m) { return m->GetComponent<engine::Collider2D>(); };

  // The trigger handlers are called directly, so the blocks need not overlap and the order of
  // arrival is fixed by the test.
  socket->OnTriggerEnter2D(collider(leftPlug));
  EXPECT_FALSE(socket->hasPossibleLink()) << "a block at rest takes no candidates";
  dragged->isDragging = true;
  // The right plug enters first on purpose: it has to win the tie against the equally near left
  // one.
  socket->OnTriggerEnter2D(collider(rightPlug));
  socket->OnTriggerEnter2D(collider(leftPlug));
  socket->OnTriggerEnter2D(collider(farPlug));
  socket->OnTriggerEnter2D(dragged->GetComponent<engine::Collider2D>());  // no plug: an empty entry
  // Three plugs and the empty entry from the block's own collider. The scan below has to pass over
  // that entry.
  ASSERT_EQ(socket->possibleMaleLinksSet.size(), 4u);
  // Both are as near as each other: the one that came first stays chosen, and only it shows.
  const float dl = glm::distance(socket->position(), leftPlug->position());
  const float dr = glm::distance(socket->position(), rightPlug->position());
  ASSERT_FLOAT_EQ(dl, dr);
  // The choice is made in the frame update, not in the trigger handlers, so a step is needed
  // before it can be read.
  host.Step();
  EXPECT_EQ(socket->closestPossibleLink.get(), rightPlug);
  EXPECT_EQ(rightPlug->sr->color.a, 1);
  EXPECT_EQ(leftPlug->sr->color.a, 0);
  EXPECT_EQ(farPlug->sr->color.a, 0);

  // The far plug leaves: it is hidden and removed, and the choice is forgotten even so.
  socket->OnTriggerExit2D(collider(farPlug));
  // The next frame's scan chooses again from the three entries left.
  EXPECT_EQ(socket->closestPossibleLink.get(), nullptr);
  EXPECT_EQ(socket->possibleMaleLinksSet.size(), 3u);
  // The chosen one is destroyed (at the end of its frame): the scan after that takes the other.
  engine::Destroy(right->gameObject());
  host.Step(2);
  EXPECT_EQ(socket->closestPossibleLink.get(), leftPlug);
  EXPECT_EQ(leftPlug->sr->color.a, 1);

  // A held socket does not scan, so nothing lights up near a connected block.
  leftPlug->DisableSprite();
  // Links the two sides directly, without going through the candidates.
  LinkFemale::CrossLink(far->linkMale.get(), socket);
  host.Step();
  EXPECT_EQ(leftPlug->sr->color.a, 0);
}

TEST_F(BlocksTest, EveryFrameAChainHangsFromItsHeadAndAFreeBlockStaysPut) {
  games::blocks::StartBlock* start = Start({-4, -3, 0});
  // The blocks start scattered, so any chain that lines up after the step was placed by the
  // layout.
  ActionBlock* a = Block(Action::MoveUp, {1, 1, 0});
  ActionBlock* b = Block(Action::MoveDown, {2, 4, 0}, 1.2f);
  ActionBlock* c = Block(Action::MoveLeft, {-2, 0, 0});
  ActionBlock* loose = Block(Action::PickUp, {6, 3, 0});
  Chain(start->maleLink.get(), {a, b, c});
  host.Step();
  EXPECT_NEAR(glm::distance(a->linkFemale->position(), start->maleLink->position()), 0, 1e-5);
  EXPECT_NEAR(glm::distance(b->linkFemale->position(), a->linkMale->position()), 0, 1e-5);
  EXPECT_NEAR(glm::distance(c->linkFemale->position(), b->linkMale->position()), 0, 1e-5);
  // The start plug is at -4 + 0.5 = -3.5. Adding the widths 1.0 of a and 1.2 of b gives the socket
  // of c at -1.3, and half its width puts its centre at -0.8.
  EXPECT_NEAR(c->transform()->position().x, -4 + 0.5f + 1.0f + 1.2f + 0.5f, 1e-5);
  EXPECT_EQ(loose->transform()->position(), engine::Vector3(6, 3, 0));
  // A cut chain whose head is free: its tail follows the head.
  b->linkFemale->DisconnectLink();
  // With its socket free, b heads a chain of its own: the layout leaves it where it was put and
  // moves only c.
  b->transform()->setPosition({0, 3, 0});
  host.Step();
  EXPECT_NEAR(glm::distance(c->linkFemale->position(), b->linkMale->position()), 0, 1e-5);
  EXPECT_EQ(b->transform()->position(), engine::Vector3(0, 3, 0));
}

TEST_F(BlocksTest, DestroyingABlockTakesItsTailAndALoopTakesItsInnerChain) {
  ActionBlock* a = Block(Action::MoveUp, {0, 0, 0});
  ActionBlock* b = Block(Action::MoveUp, {1, 0, 0});
  ActionBlock* c = Block(Action::MoveUp, {2, 0, 0});
  ActionBlock* keep = Block(Action::MoveUp, {-1, 0, 0});
  Chain(keep->linkMale.get(), {a, b, c});
  // A Ref turns false once its object is destroyed. The raw pointers must not be read after that,
  // so the checks go through these.
  engine::Ref<ActionBlock> ra(a), rb(b), rc(c), rk(keep);
  engine::Destroy(a->gameObject());
  host.Step(2);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  EXPECT_FALSE(rc);
  // Destruction runs towards the tail only; the block before the destroyed one stays.
  EXPECT_TRUE(rk);

  LoopBlock* loop = Loop({0, 3, 0});
  ActionBlock* in1 = Block(Action::MoveRight, {0, 5, 0});
  ActionBlock* in2 = Block(Action::MoveUp, {1, 5, 0});
  ActionBlock* after = Block(Action::MoveDown, {4, 5, 0});
  // The loop has two plugs: the inner one holds the repeated chain, and linkMale holds what comes
  // after the loop. Destroying the loop takes both.
  Chain(loop->innerMaleLink.get(), {in1, in2});
  Chain(loop->linkMale.get(), {after});
  engine::Ref<ActionBlock> r1(in1), r2(in2), r3(after);
  engine::Destroy(loop->gameObject());
  host.Step(2);
  EXPECT_FALSE(r1);
  EXPECT_FALSE(r2);
  EXPECT_FALSE(r3);
}

TEST_F(BlocksTest, ALoopFrameStretchesRoundItsInnerChainAndKeepsItsFollowerAtItsFarEnd) {
  LoopBlock* loop = Loop({0, 0, 0});
  host.Step();
  EXPECT_EQ(loop->loopCountLabel->text, "2") << "a new loop shows its count at once";
  EXPECT_EQ(loop->innerBlocksWidth(), 0);
  EXPECT_EQ(loop->innerBlocksHeight(), 0);
  EXPECT_EQ(loop->height(), 1);
  EXPECT_NEAR(loop->width(), 1.4f + 0.65f, 1e-5) << "end part's right edge to the header's left edge";
  // The frame's parts are looked up by child name, so renaming them in the loop's object breaks
  // this test.
  engine::GameObject* parts = loop->gameObject()->FindChild("Loop Block Parts");
  engine::Transform* end = parts->FindChild("Right End Part")->transform();
  engine::Transform* corner = parts->FindChild("Right Corner Part")->transform();
  engine::Transform* bar = parts->FindChild("Top Bar Part")->transform();
  // Taken while the loop is empty, so that the growth can be measured later.
  const float barWidth = bar->GetComponent<engine::SpriteRenderer>()->bounds().size().x;

  ActionBlock* a = Block(Action::MoveRight, {5, 5, 0}, 1.0f);
  ActionBlock* b = Block(Action::MoveUp, {5, 6, 0}, 1.2f);
  ActionBlock* after = Block(Action::MoveDown, {5, 7, 0});
  Chain(loop->innerMaleLink.get(), {a, b});
  Chain(loop->linkMale.get(), {after});
  host.Step(2);
  // The widths of the two inner blocks add up: 1.0 + 1.2. The end and corner parts shift right by
  // that sum, to 1.3 + 2.2 = 3.5, and the top bar grows by it.
  EXPECT_NEAR(loop->innerBlocksWidth(), 2.2f, 1e-5);
  EXPECT_NEAR(loop->innerBlocksHeight(), 0.2f, 1e-6);
  EXPECT_NEAR(end->localPosition().x, 1.3f + 2.2f, 1e-5);
  EXPECT_NEAR(corner->localPosition().x, 1.3f + 2.2f, 1e-5);
  EXPECT_NEAR(corner->localPosition().y, 0.45f + 0.06f, 1e-5) << "0.2 x 0.3 higher";
  EXPECT_NEAR(bar->GetComponent<engine::SpriteRenderer>()->bounds().size().x, barWidth + 2.2f, 1e-4);
  // The loop's own plug moves with the stretched frame, and the follower has to stay attached to
  // it.
  EXPECT_NEAR(glm::distance(after->linkFemale->position(), loop->linkMale->position()), 0, 1e-5);
  EXPECT_NEAR(glm::distance(a->linkFemale->position(), loop->innerMaleLink->position()), 0, 1e-5);

  // A loop inside the loop: counted with its whole frame, and it makes the outer frame taller.
  LoopBlock* outer = Loop({0, -4, 0});
  // Only the loop is hung here, but after still sits on its plug and comes along. The inner width
  // is thus the loop's 2.05 + 2.2 = 4.25 plus 1 for after, 5.25 in all.
  Chain(outer->innerMaleLink.get(), {loop});
  host.Step(2);
  EXPECT_NEAR(outer->innerBlocksWidth(), loop->width() + after->width(), 1e-5) << "the loop and the block after it";
  EXPECT_NEAR(outer->innerBlocksHeight(), 1.2f, 1e-5);
  // The corner rises by 0.3 of the inner height: 1.2 * 0.3 = 0.36.
  EXPECT_NEAR(outer->gameObject()->FindPath("Loop Block Parts/Right Corner Part")->transform()->localPosition().y,
              0.45f + 0.36f, 1e-5);
}

TEST_F(BlocksTest, TheCountButtonsKeepTheCountFromOneToNine) {
  LoopBlock* loop = Loop({0, 0, 0}, 1);
  LoopButton* minus = LoopButtonOf(loop, LoopButton::LoopButtonType::Minus);
  LoopButton* plus = LoopButtonOf(loop, LoopButton::LoopButtonType::Plus);
  // At the lower bound the press changes nothing.
  minus->OnMouseDown();
  EXPECT_EQ(loop->loopCount, 1);
  EXPECT_EQ(loop->loopCountLabel->text, "1");
  // Twelve presses from 1 would give 13; the count stops at 9.
  for (int i = 0; i < 12; ++i) plus->OnMouseDown();
  EXPECT_EQ(loop->loopCount, 9);
  EXPECT_EQ(loop->loopCountLabel->text, "9");
  minus->OnMouseDown();
  EXPECT_EQ(loop->loopCountLabel->text, "8");
  // Raises the count from 8 to 9 without going through a button, which leaves the label behind the
  // count.
  loop->IncreaseLoop();
  EXPECT_EQ(loop->loopCount, 9);
  EXPECT_EQ(loop->loopCountLabel->text, "8") << "only the buttons refresh the label";
}

}  // namespace
}  // namespace blocks_test
