#pragma once
// The executors of a block program and the items the walker collects. `IActionTarget` is the
// walking character or the drawing pen; the stage spawns one from its template and resets it.
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collision_listener_2d.h"
#include "games/blocks/action_block.h"

namespace games::blocks {

class IActionTarget {
 public:
  virtual ~IActionTarget() = default;
  virtual engine::Transform* Transform() const = 0;
  virtual void InitNavigationData(engine::Vector2 startPosition, const std::vector<int>& allowedBlocks) = 0;
  // Starts a run and returns at once; ignored while one is under way.
  virtual void PlayActions() = 0;
  virtual void SetActive(bool active) = 0;
};

// One facing picture of an executor: a child object shown alone.
struct SpriteVariant {
  std::string name;
  engine::Ref<engine::GameObject> sprite;
  static void Reflect(engine::Reflector<SpriteVariant>& r);
};

// Shows the variant named `name` (exact) and hides the others; nothing when none is named so.
void ChangeFacingDirection(const std::vector<SpriteVariant>& variants, const std::string& name);

// The walking character on a square grid.
class ActionTarget : public engine::Behaviour, public IActionTarget {
  KL_COMPONENT(ActionTarget, engine::Behaviour)

 public:
  struct Facing {
    static constexpr const char* Up = "Up";
    static constexpr const char* Down = "Down";
    static constexpr const char* Left = "Left";
    static constexpr const char* Right = "Right";
  };
  static constexpr float CellSize = 1.3f;

  std::vector<std::vector<int>> canMove;  // [y][x]; 0 is free
  int mapSize = 0;
  engine::Vector2 charPosition{0, 0};
  float actionTime = 0.5f;
  bool isPlaying = false;
  std::vector<SpriteVariant> spriteVariants;

  engine::Transform* Transform() const override { return transform(); }
  // The start cell is one-based (column, row); the list holds the rows from the bottom up.
  void InitNavigationData(engine::Vector2 startPosition, const std::vector<int>& walkAllowedBlocks) override;
  void PlayActions() override;
  void SetActive(bool active) override;
  void ChangeFacingDirection(const std::string& name) { games::blocks::ChangeFacingDirection(spriteVariants, name); }

  static void Reflect(engine::Reflector<ActionTarget>& r);

 private:
  engine::Task<void> Run();
  engine::Task<bool> ExecuteBlockAction(ActionBlock::Action action);
  engine::Task<void> Move(engine::Vector3 moveOffset, const char* facingDirection, engine::Vector2 cellOffset);
  bool Allowed(engine::Vector2 cell) const;
};

// A collectable item with a 2D trigger: walked over, or picked up by a PickUp block when
// `pickable`.
class PickupTarget : public engine::Behaviour, public engine::ICollisionListener2D {
  KL_COMPONENT(PickupTarget, engine::Behaviour)

 public:
  static constexpr const char* CharacterTag = "ActionTargetTag";
  bool pickable = false;
  // The pickable item the character stands on.
  static engine::Ref<PickupTarget>& CurrentPickupTarget();

  void PickUp();
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  static void Reflect(engine::Reflector<PickupTarget>& r);
};

// A level may name its items so.
class Point : public PickupTarget {
  KL_COMPONENT(Point, PickupTarget)

 public:
  static void Reflect(engine::Reflector<Point>&) {}
};

}  // namespace games::blocks
