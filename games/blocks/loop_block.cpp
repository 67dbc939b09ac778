/*
 * Measures a loop's inner chain and fits the frame around it, and handles presses on the frame and
 * on the count buttons. Frame parts ask their loop for the chain's size and derive their place or
 * scale from values stored when they woke. Presses on a part act on the whole loop, while the
 * buttons change only the count and its label.
 */
#include "games/blocks/loop_block.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "games/blocks/block_links.h"
#include "games/blocks/block_palette.h"

namespace games::blocks {

KL_REGISTER(LoopBlock)
KL_REGISTER(LoopBlockPart)
KL_REGISTER(LoopButton)

void LoopBlockPart::Reflect(engine::Reflector<LoopBlockPart>& r) {
  r.Field("partBehaviour", &LoopBlockPart::partBehaviour);
}

void LoopButton::Reflect(engine::Reflector<LoopButton>& r) { r.Field("buttonType", &LoopButton::buttonType); }

bool LoopBlock::hasInnerBlocks() const { return firstInnerBlock() != nullptr; }

// The inner chain hangs on its own link, apart from the block that follows the loop. A missing
// link counts as an empty loop.
ActionBlock* LoopBlock::firstInnerBlock() const {
  LinkMale* m = innerMaleLink.get();
  return m ? m->follower() : nullptr;
}

float LoopBlock::innerBlocksWidth() const {
  ActionBlock* first = firstInnerBlock();
  if (!first) return 0;
  float w = 0;
  // Width is virtual, so a nested loop adds its whole frame and not just one block's width.
  for (ActionBlock& b : first->GetEnumerator()) w += b.width();
  return w;
}

float LoopBlock::innerBlocksHeight() const {
  ActionBlock* first = firstInnerBlock();
  if (!first) return 0;
  float h = 0;
  // The tallest block decides, since the chain runs sideways. An empty loop has height 1, so a
  // loop holding just that one has height 2.
  for (ActionBlock& b : first->GetEnumerator()) h = std::max(h, b.height());
  return h;
}

float LoopBlock::width() const {
  engine::SpriteRenderer* b = beginSprite.get();
  engine::SpriteRenderer* e = endSprite.get();
  if (!b || !e) return 0;
  // Read from where the sprites are now, not calculated from the chain, so the result follows the
  // parts' latest placement. Without both end sprites it is 0.
  return e->bounds().max().x - b->bounds().min().x;
}

engine::Bounds LoopBlock::bounds() const {
  engine::SpriteRenderer* b = beginSprite.get();
  if (!b) return ActionBlock::bounds();
  // The left part and the right corner together span the frame; without the corner the box covers
  // the left part alone.
  engine::Bounds box = b->bounds();
  if (engine::SpriteRenderer* c = rightCornerSprite.get()) box.Encapsulate(c->bounds());
  return box;
}

void LoopBlock::EnableMaskInteraction() {
  // The sprites are then drawn only where no mask covers them; DisableMaskInteraction lifts this
  // again.
  for (auto& s : childSprites)
    if (s) s->maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
}

void LoopBlock::DisableMaskInteraction() {
  for (auto& s : childSprites)
    if (s) s->maskInteraction = engine::SpriteMaskInteraction::None;
}

void LoopBlock::SetSortingOrder(int order) {
  // The group orders the whole frame as one unit, so the sprites' order among themselves is kept.
  if (engine::SortingGroup* g = sortingGroup.get()) g->sortingOrder = order;
}

void LoopBlock::SetSortingLayer(const std::string& layer) {
  if (engine::SortingGroup* g = sortingGroup.get()) g->sortingLayerName = layer;
}

void LoopBlock::UpdateLoopCount() {
  if (engine::TextMesh3D* label = loopCountLabel.get()) label->text = std::to_string(loopCount);
}

// At 9 a further press changes nothing, just as DecreaseLoop stays at 1.
void LoopBlock::IncreaseLoop() { loopCount = std::min(loopCount + 1, MaxCount); }

void LoopBlock::DecreaseLoop() {
  if (loopCount > MinCount) --loopCount;
}

void LoopBlock::Awake() {
  ActionBlock::Awake();
  sortingGroup = nullptr;
  for (auto* g : GetComponentsInChildren<engine::SortingGroup>())
    if (g->enabled()) {
      sortingGroup = g;
      break;
    }
  auto spriteAt = [this](const std::string& path) -> engine::SpriteRenderer* {
    engine::GameObject* g = gameObject()->FindPath(path);
    return g ? g->GetComponent<engine::SpriteRenderer>() : nullptr;
  };
  beginSprite = spriteAt("Loop Block Parts/Left Base Part");
  rightCornerSprite = spriteAt("Loop Block Parts/Right Corner Part");
  endSprite = loopBlockEnd ? loopBlockEnd->GetComponent<engine::SpriteRenderer>() : nullptr;
  // Emptied first, so waking again would not list the sprites twice.
  childSprites.clear();
  if (engine::GameObject* parts = gameObject()->FindChild("Loop Block Parts"))
    for (auto* s : parts->GetComponentsInChildren<engine::SpriteRenderer>()) childSprites.emplace_back(s);
  // Shows the count set in the level before any button is pressed.
  UpdateLoopCount();
}

void LoopBlockPart::Awake() {
  baseLocalPosition = transform()->localPosition();
  loopBlock = GetComponentInParent<LoopBlock>(true);
  sr = GetComponent<engine::SpriteRenderer>();
  // Taken before any stretching. Measuring later would include the part's own scale, and the
  // stretch would build up from frame to frame.
  if (engine::SpriteRenderer* s = sr.get()) baseBounds = s->bounds();
}

void LoopBlockPart::Reshape() {
  LoopBlock* loop = loopBlock.get();
  if (!loop) return;
  // Only this fraction of the inner height is added to the frame: an inner height of 1 gives h =
  // 0.3.
  const float h = loop->innerBlocksHeight() * LoopBlockHeaderHeight;
  const float w = loop->innerBlocksWidth();
  const engine::Vector3 size = baseBounds.size();
  // The scale at which the part grows by exactly h: a part 0.6 tall with h = 0.3 gets 1.5 and
  // becomes 0.9 tall. A part without height keeps scale 1, which avoids dividing by zero.
  const float tall = size.y > 0 ? 1 + h / size.y : 1;
  const float wide = size.x > 0 ? 1 + w / size.x : 1;
  engine::Transform* t = transform();
  // Each case starts from the stored base, never from the present place, so repeated calls do not
  // add up and an empty chain brings back the original shape.
  switch (partBehaviour) {
    case PartBehaviour::MoveUp: t->setLocalPosition(baseLocalPosition + engine::Vector3(0, h, 0)); break;
    case PartBehaviour::MoveRight: t->setLocalPosition(baseLocalPosition + engine::Vector3(w, 0, 0)); break;
    case PartBehaviour::MoveUpRight: t->setLocalPosition(baseLocalPosition + engine::Vector3(w, h, 0)); break;
    case PartBehaviour::ExpandVertical: t->setLocalScale({1, tall, 1}); break;
    case PartBehaviour::ExpandVerticalMoveRight:
      t->setLocalPosition(baseLocalPosition + engine::Vector3(w, 0, 0));
      t->setLocalScale({1, tall, 1});
      break;
    case PartBehaviour::ExpandHorizontalMoveUp:
      t->setLocalPosition(baseLocalPosition + engine::Vector3(0, h, 0));
      t->setLocalScale({wide, 1, 1});
      break;
  }
}

void LoopBlockPart::OnMouseDown() {
  LoopBlock* loop = loopBlock.get();
  if (!loop || !StageInputOpen()) return;
  // A part has no drag of its own; the whole loop is dragged, and a palette loop then leaves its
  // copy behind.
  loop->BeginDrag();
  if (CloneController* c = loop->cloneController.get()) c->Clone();
}

void LoopBlockPart::OnMouseUp() {
  LoopBlock* loop = loopBlock.get();
  // A press refused while input was closed began no drag, so there is none to end.
  if (loop && loop->isDragging) loop->EndDrag();
}

void LoopButton::Awake() { loopBlock = GetComponentInParent<LoopBlock>(true); }

void LoopButton::OnMouseDown() {
  LoopBlock* loop = loopBlock.get();
  if (!loop) return;
  if (buttonType == LoopButtonType::Minus)
    loop->DecreaseLoop();
  else
    loop->IncreaseLoop();
  // The count methods do not touch the label, so it is refreshed here after either of them.
  loop->UpdateLoopCount();
}

void LoopBlock::Reflect(engine::Reflector<LoopBlock>& r) {
  r.Field("loopCount", &LoopBlock::loopCount)
      .Field("loopCountLabel", &LoopBlock::loopCountLabel)
      .Field("innerMaleLink", &LoopBlock::innerMaleLink)
      .Field("loopBlockEnd", &LoopBlock::loopBlockEnd);
}

}  // namespace games::blocks
