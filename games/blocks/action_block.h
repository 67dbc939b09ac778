#pragma once
// A block of a block program: a sprite with a front socket and a back plug. A block follows the
// block whose plug holds its socket; the program hangs from the start block's plug. Blocks are
// taken from the palette, dragged, snapped into chains and deleted outside the program area.
#include <string>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/bounds.h"
#include "engine/render/sprite_renderer.h"

namespace games::blocks {

class CloneController;
class LinkFemale;
class LinkMale;

class ActionBlock : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(ActionBlock, engine::Behaviour)

 public:
  enum class Action {
    Loop = 0,
    MoveUp = 1,
    MoveDown = 2,
    MoveLeft = 3,
    MoveRight = 4,
    PickUp = 5,
    MoveRightUp = 6,
    MoveRightDown = 7,
    MoveLeftUp = 8,
    MoveLeftDown = 9,
  };

  static constexpr float WidthAdjustment = 0.15f;
  static constexpr const char* BlocksSortingLayer = "Action Blocks";
  static constexpr const char* TopSortingLayer = "Drag Layer";
  // Sorting orders are 16-bit where the blocks are drawn, so the raised order stops there.
  static constexpr int MaxSortingOrder = 32767;
  // The order the next picked-up chain takes; raised after every drag start, never reset.
  static int& TopSortingOrder();
  static void RaiseTopSortingOrder();

  Action blockAction = Action::MoveRight;
  engine::Ref<LinkFemale> linkFemale;
  engine::Ref<LinkMale> linkMale;
  engine::Ref<CloneController> cloneController;
  engine::Ref<engine::SpriteRenderer> sr;
  engine::Vector3 dragShift{0};
  bool isDragging = false;

  // The chain from this block on, each follower read when the walk moves on; inner chains of
  // loops are not entered.
  class ChainIterator {
   public:
    explicit ChainIterator(ActionBlock* b) : block_(b) {}
    ActionBlock& operator*() const { return *block_; }
    ChainIterator& operator++();
    bool operator!=(const ChainIterator& o) const { return block_.get() != o.block_.get(); }

   private:
    engine::Ref<ActionBlock> block_;
  };
  struct Chain {
    engine::Ref<ActionBlock> first;
    ChainIterator begin() const { return ChainIterator(first.get()); }
    ChainIterator end() const { return ChainIterator(nullptr); }
  };
  Chain GetEnumerator() { return Chain{this}; }

  bool isMainPiece() const;
  bool hasPrevBlock() const;
  // The block in front, or none when the holding plug is the start plug or a loop's inner plug.
  ActionBlock* prevBlock() const;
  bool hasNextBlock() const;
  ActionBlock* nextBlock() const;
  ActionBlock* lastBlock();

  virtual float width() const;
  virtual float height() const { return 0.2f; }
  virtual engine::Bounds bounds() const;
  virtual void EnableMaskInteraction();
  virtual void DisableMaskInteraction();
  virtual void SetSortingOrder(int order);
  virtual void SetSortingLayer(const std::string& layer);

  // Puts the socket exactly on the plug that holds it.
  void AlignPositionToLink();
  // Cyan for `actionTime` seconds of game time, then white.
  void Highlight(float actionTime);
  bool isBlockOutOfBounds() const;

  void BeginDrag();
  void EndDrag();
  // Shrinks away over 0.3 s, then goes with its tail.
  void DestroySelf();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

  // Defined with the source: the action's names are declared after the class.
  static void Reflect(engine::Reflector<ActionBlock>& r);

 protected:
  // The pointer's world point in the block's plane, through the mini-game camera.
  bool PointerWorld(engine::Vector3& out) const;
};

}  // namespace games::blocks

namespace engine {
template <>
struct EnumNames<games::blocks::ActionBlock::Action> {
  static const std::vector<std::pair<games::blocks::ActionBlock::Action, const char*>>* Get() {
    using A = games::blocks::ActionBlock::Action;
    static const std::vector<std::pair<A, const char*>> n{
        {A::Loop, "Loop"},          {A::MoveUp, "MoveUp"},         {A::MoveDown, "MoveDown"},
        {A::MoveLeft, "MoveLeft"},  {A::MoveRight, "MoveRight"},   {A::PickUp, "PickUp"},
        {A::MoveRightUp, "MoveRightUp"}, {A::MoveRightDown, "MoveRightDown"},
        {A::MoveLeftUp, "MoveLeftUp"},   {A::MoveLeftDown, "MoveLeftDown"}};
    return &n;
  }
};
}  // namespace engine
