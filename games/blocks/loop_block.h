/*
 * Declares a block that owns a second chain, with the helper components that sit on its child
 * objects. LoopBlockPart and LoopButton look up their LoopBlock among their parents when they wake
 * and do nothing if there is none. Data flows from the loop's inner size to the parts on every
 * update, and from the buttons back to the loop's count. The tables at the end give the engine
 * names for the enum values.
 */
#pragma once
// The loop block: repeats its inner chain `loopCount` times (1 to 9, set with its minus and plus
// buttons). Its frame is made of parts that stretch around the inner chain every frame.
#include <vector>

#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sorting_group.h"
#include "engine/ui/text_mesh_3d.h"
#include "games/blocks/action_block.h"

namespace games::blocks {

class LoopBlock : public ActionBlock {
  KL_COMPONENT(LoopBlock, ActionBlock)

 public:
  // The limits are applied where the count is stepped, in IncreaseLoop and DecreaseLoop.
  static constexpr int MinCount = 1;
  static constexpr int MaxCount = 9;
  int loopCount = 2;
  engine::Ref<engine::TextMesh3D> loopCountLabel;
  // Its follower is the first inner block; the link to the block after the loop is a different
  // one.
  engine::Ref<LinkMale> innerMaleLink;
  // Its sprite's right edge is where the block's width ends.
  engine::Ref<engine::Transform> loopBlockEnd;
  engine::Ref<engine::SpriteRenderer> beginSprite;
  engine::Ref<engine::SpriteRenderer> endSprite;
  engine::Ref<engine::SpriteRenderer> rightCornerSprite;
  // The sprites under the frame's parts object, gathered on waking; the mask methods change only
  // these.
  std::vector<engine::Ref<engine::SpriteRenderer>> childSprites;
  engine::Ref<engine::SortingGroup> sortingGroup;

  bool hasInnerBlocks() const;
  ActionBlock* firstInnerBlock() const;
  float innerBlocksWidth() const;
  float innerBlocksHeight() const;

  float width() const override;
  // The frame itself counts as 1 on top of the tallest inner block, so an empty loop is 1 high and
  // one around a block of height 1 is 2 high.
  float height() const override { return innerBlocksHeight() + 1; }
  engine::Bounds bounds() const override;
  void EnableMaskInteraction() override;
  void DisableMaskInteraction() override;
  void SetSortingOrder(int order) override;
  void SetSortingLayer(const std::string& layer) override;

  void UpdateLoopCount();
  void IncreaseLoop();
  void DecreaseLoop();

  void Awake() override;
  static void Reflect(engine::Reflector<LoopBlock>& r);
};

// One sprite of a loop's frame; it moves or stretches with the inner chain's size.
class LoopBlockPart : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(LoopBlockPart, engine::Behaviour)

 public:
  // A new value needs a case in Reshape and an entry in the name table below.
  enum class PartBehaviour {
    MoveUp = 0,
    MoveRight = 1,
    MoveUpRight = 2,
    ExpandVertical = 3,
    ExpandVerticalMoveRight = 4,
    ExpandHorizontalMoveUp = 5,
  };
  // The share of the inner height by which the frame grows or its parts move up.
  static constexpr float LoopBlockHeaderHeight = 0.3f;

  PartBehaviour partBehaviour = PartBehaviour::MoveRight;
  // Place and size from waking, before any change; Reshape calculates from these two alone, so
  // they must not be updated later.
  engine::Vector3 baseLocalPosition{0};
  engine::Ref<LoopBlock> loopBlock;
  engine::Ref<engine::SpriteRenderer> sr;
  engine::Bounds baseBounds;

  // Places and scales the part for the inner chain's present size.
  void Reshape();

  void Awake() override;
  // Recalculated every frame, so nothing has to tell the parts when inner blocks are added,
  // removed or resized.
  void Update() override { Reshape(); }
  void OnMouseDown() override;
  void OnMouseUp() override;
  static void Reflect(engine::Reflector<LoopBlockPart>& r);
};

// One of the two count buttons on a loop; a press steps the count by one within its limits and
// rewrites the label.
class LoopButton : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(LoopButton, engine::Behaviour)

 public:
  enum class LoopButtonType { Minus = 0, Plus = 1 };
  LoopButtonType buttonType = LoopButtonType::Plus;
  engine::Ref<LoopBlock> loopBlock;

  void Awake() override;
  void OnMouseDown() override;
  static void Reflect(engine::Reflector<LoopButton>& r);
};

}  // namespace games::blocks

namespace engine {
template <>
struct EnumNames<games::blocks::LoopBlockPart::PartBehaviour> {
  // The table is a function-local static: it is built on the first call and lives until the
  // program ends, so callers do not own the pointer.
  static const std::vector<std::pair<games::blocks::LoopBlockPart::PartBehaviour, const char*>>* Get() {
    using P = games::blocks::LoopBlockPart::PartBehaviour;
    static const std::vector<std::pair<P, const char*>> n{{P::MoveUp, "MoveUp"},
                                                          {P::MoveRight, "MoveRight"},
                                                          {P::MoveUpRight, "MoveUpRight"},
                                                          {P::ExpandVertical, "ExpandVertical"},
                                                          {P::ExpandVerticalMoveRight, "ExpandVerticalMoveRight"},
                                                          {P::ExpandHorizontalMoveUp, "ExpandHorizontalMoveUp"}};
    return &n;
  }
};
// Holds the names for the button kinds; an enumerator left out here would have no name to be
// looked up by.
template <>
struct EnumNames<games::blocks::LoopButton::LoopButtonType> {
  static const std::vector<std::pair<games::blocks::LoopButton::LoopButtonType, const char*>>* Get() {
    using B = games::blocks::LoopButton::LoopButtonType;
    static const std::vector<std::pair<B, const char*>> n{{B::Minus, "Minus"}, {B::Plus, "Plus"}};
    return &n;
  }
};
}  // namespace engine
