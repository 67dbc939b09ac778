/*
 * Drives draggable blocks that form chains through a female link on one block and a male link on
 * the block before it. A press detaches the block from its predecessor and raises it with its
 * chain, Update keeps it under the pointer, and a release links it to a nearby block or removes it
 * when it lies outside the area. LateUpdate then pulls linked blocks into line. The sorting order
 * for lifted blocks is shared by all blocks, so a later lift is drawn above earlier ones.
 */
#include "games/blocks/action_block.h"

#include <algorithm>

#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "frameworks/stages/awaitable_animation.h"
#include "games/blocks/block_links.h"
#include "games/blocks/block_palette.h"

namespace games::blocks {

KL_REGISTER(ActionBlock)

void ActionBlock::Reflect(engine::Reflector<ActionBlock>& r) {
  r.Field("blockAction", &ActionBlock::blockAction)
      .Field("linkFemale", &ActionBlock::linkFemale)
      .Field("linkMale", &ActionBlock::linkMale);
}

// A local static is created on first use, so the count is ready even for code that runs during
// static initialisation.
int& ActionBlock::TopSortingOrder() {
  static int order = 10;
  return order;
}

namespace {
// An engine reset stands for a fresh process.
const bool kResetHook = [] {
  // Repeats the starting value in TopSortingOrder; the two have to change together.
  engine::Runtime::AddResetHook([] { ActionBlock::TopSortingOrder() = 10; });
  return true;
}();
}  // namespace

void ActionBlock::RaiseTopSortingOrder() {
  int& order = TopSortingOrder();
  // Stops at MaxSortingOrder; from then on newly lifted chains share that order.
  order = std::min(order + 1, MaxSortingOrder);
}

ActionBlock::ChainIterator& ActionBlock::ChainIterator::operator++() {
  ActionBlock* b = block_.get();
  // A block that is gone or has no follower turns the iterator null, which ends the walk.
  block_ = b && b->hasNextBlock() ? b->nextBlock() : nullptr;
  return *this;
}

bool ActionBlock::isMainPiece() const {
  CloneController* c = cloneController.get();
  return c && c->isMain;
}

// Tests the link alone. prevBlock can still return null when the linked male has no parent block,
// so callers need to check its result.
bool ActionBlock::hasPrevBlock() const {
  LinkFemale* f = linkFemale.get();
  return f && f->linkedMale;
}

ActionBlock* ActionBlock::prevBlock() const {
  LinkFemale* f = linkFemale.get();
  LinkMale* m = f ? f->linkedMale.get() : nullptr;
  return m ? m->parentBlock.get() : nullptr;
}

bool ActionBlock::hasNextBlock() const { return nextBlock() != nullptr; }

ActionBlock* ActionBlock::nextBlock() const {
  LinkMale* m = linkMale.get();
  return m ? m->follower() : nullptr;
}

ActionBlock* ActionBlock::lastBlock() {
  ActionBlock* b = this;
  while (b->hasNextBlock()) b = b->nextBlock();
  return b;
}

float ActionBlock::width() const {
  engine::SpriteRenderer* s = sr.get();
  return s ? s->bounds().size().x - WidthAdjustment : 0.0f;
}

engine::Bounds ActionBlock::bounds() const {
  engine::SpriteRenderer* s = sr.get();
  return s ? s->bounds() : engine::Bounds(transform()->position(), engine::Vector3(0));
}

void ActionBlock::EnableMaskInteraction() {
  if (engine::SpriteRenderer* s = sr.get()) s->maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
}

void ActionBlock::DisableMaskInteraction() {
  if (engine::SpriteRenderer* s = sr.get()) s->maskInteraction = engine::SpriteMaskInteraction::None;
}

void ActionBlock::SetSortingOrder(int order) {
  if (engine::SpriteRenderer* s = sr.get()) s->sortingOrder = order;
}

void ActionBlock::SetSortingLayer(const std::string& layer) {
  if (engine::SpriteRenderer* s = sr.get()) s->sortingLayerName = layer;
}

void ActionBlock::AlignPositionToLink() {
  LinkFemale* f = linkFemale.get();
  LinkMale* m = f ? f->linkedMale.get() : nullptr;
  if (!m) return;
  // Keeps the block's offset from its own female link, so that link lands on the male. With the
  // block at x = 5, its link at 4 and the male at 10, the block moves to 11.
  transform()->setPosition(m->position() + (transform()->position() - f->position()));
}

void ActionBlock::Highlight(float actionTime) {
  engine::Ref<ActionBlock> self(this);
  StartRoutine([self, actionTime]() -> engine::Task<void> {
    if (engine::SpriteRenderer* s = self->sr.get()) s->color = engine::Color(0, 1, 1, 1);
    co_await engine::WaitForSeconds(actionTime);
    // The block may be destroyed during the wait. The colour goes back to white, whatever it was
    // before the highlight.
    if (!self) co_return;
    if (engine::SpriteRenderer* s = self->sr.get()) s->color = engine::Color::white();
  });
}

// With no current area every block counts as out of bounds, so a release then destroys it.
bool ActionBlock::isBlockOutOfBounds() const {
  ActionBlocksArea* area = ActionBlocksArea::Current().get();
  return !(area && area->OverlapBlock(*this));
}

bool ActionBlock::PointerWorld(engine::Vector3& out) const { return PointerWorldPoint(transform()->position().z, out); }

void ActionBlock::BeginDrag() {
  // Outside the area only the main piece can be lifted. This also keeps a dropped piece that is
  // not the main one from being caught again while it shrinks.
  if (!isMainPiece() && isBlockOutOfBounds()) return;
  engine::Vector3 pointer;
  if (!PointerWorld(pointer)) return;
  // Keeps the grab point: with the block at x = 5 and the pointer at 4.5 the shift is 0.5, which
  // Update adds back to the pointer so the block does not jump.
  dragShift = transform()->position() - pointer;
  isDragging = true;
  // While the link holds, LateUpdate aligns the block to its predecessor and would undo the drag.
  if (LinkFemale* f = linkFemale.get()) f->DisconnectLink();
  for (ActionBlock& b : GetEnumerator()) {
    b.DisableMaskInteraction();
    b.SetSortingOrder(TopSortingOrder());
    b.SetSortingLayer(TopSortingLayer);
  }
  // Raised after the loop, so the whole chain shares one order: the first lift uses 10, the next
  // 11.
  RaiseTopSortingOrder();
}

void ActionBlock::EndDrag() {
  isDragging = false;
  LinkFemale* f = linkFemale.get();
  if (f && f->hasPossibleLink()) {
    f->ConnectClosestPossibleLink();
    // Read again after connecting, since the link may have been empty before.
    if (LinkMale* m = f->linkedMale.get()) m->DisableSprite();
  }
  if (isBlockOutOfBounds()) {
    // The link made just above may be undone here, so the predecessor is not left tied to a block
    // that is about to go.
    if (f) f->DisconnectLink();
    DestroySelf();
    return;
  }
  EnableMaskInteraction();
  SetSortingLayer(BlocksSortingLayer);
  for (ActionBlock& b : GetEnumerator()) {
    b.EnableMaskInteraction();
    b.SetSortingLayer(BlocksSortingLayer);
  }
}

void ActionBlock::DestroySelf() {
  engine::Ref<ActionBlock> self(this);
  StartRoutine([self]() -> engine::Task<void> {
    engine::Tween shrink = engine::Tweens::Scale(self->transform(), 0.0f, 0.3);
    co_await engine::WaitWhile([&shrink] { return shrink.IsActive(); });
    // Something else may destroy the block while the tween runs, hence the second check.
    if (self) engine::Destroy(self->gameObject());
  });
}

void ActionBlock::Awake() {
  cloneController = GetComponent<CloneController>();
  sr = GetComponent<engine::SpriteRenderer>();
  // The links need these back references: prevBlock and LateUpdate reach the neighbouring block
  // through parentBlock.
  if (LinkMale* m = linkMale.get()) m->parentBlock = this;
  if (LinkFemale* f = linkFemale.get()) f->parentBlock = this;
}

void ActionBlock::Update() {
  if (!isDragging) return;
  engine::Vector3 pointer;
  if (PointerWorld(pointer)) transform()->setPosition(pointer + dragShift);
}

// One block per chain does the layout. In a chain A, B, C, block A has no holder and returns, C
// returns because its owner B has a predecessor, and B runs the loop. The walk goes from front to
// back, so a block aligns to a predecessor that has already moved.
void ActionBlock::LateUpdate() {
  LinkFemale* f = linkFemale.get();
  LinkMale* holder = f ? f->linkedMale.get() : nullptr;
  if (!holder) return;
  ActionBlock* owner = holder->parentBlock.get();
  if (owner && owner->hasPrevBlock()) return;  // the head of the chain lays this block out
  for (ActionBlock& b : GetEnumerator()) b.AlignPositionToLink();
}

void ActionBlock::OnMouseDown() {
  // Before the stage takes input a press neither lifts the piece nor hands it over: a piece
  // handed over without a drag would lie dead over its fresh copy and catch every later press.
  if (!StageInputOpen()) return;
  BeginDrag();
  auto* animation = GetComponentInParent<frameworks::stages::IStartAnimation>();
  CloneController* clone = cloneController.get();
  // BeginDrag has tested isMain before Clone gets a chance to change it. While a start animation
  // above this object is still running, the piece can be dragged but makes no copy.
  if (clone && (!animation || animation->AnimationCompleted())) clone->Clone();
}

void ActionBlock::OnMouseUp() {
  // A refused press leaves isDragging false; without this test its release could still link or
  // destroy the block.
  if (isDragging) EndDrag();
}

}  // namespace games::blocks
