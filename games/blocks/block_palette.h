#pragma once
// The palette that never runs out, the program area, and the parent of the child's own blocks.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"

namespace games::blocks {

class ActionBlock;

// On every block: a palette piece leaves an identical copy behind when it is picked up.
class CloneController : public engine::Behaviour {
  KL_COMPONENT(CloneController, engine::Behaviour)

 public:
  bool isMain = true;
  // Leaves a copy in the palette and turns this piece into the child's block.
  void Clone();
  static void Reflect(engine::Reflector<CloneController>&) {}
};

// The program area's sprite: blocks outside it are deleted on release.
class ActionBlocksArea : public engine::Behaviour {
  KL_COMPONENT(ActionBlocksArea, engine::Behaviour)

 public:
  static engine::Ref<ActionBlocksArea>& Current();
  engine::Ref<engine::SpriteRenderer> sr;

  // Boundaries included, on all three axes.
  bool OverlapBlock(const ActionBlock& block) const;
  bool OverlapPoint(engine::Vector3 point) const;

  void Awake() override;
  static void Reflect(engine::Reflector<ActionBlocksArea>&) {}
};

class UserCreatedBlocksParent : public engine::Behaviour {
  KL_COMPONENT(UserCreatedBlocksParent, engine::Behaviour)

 public:
  static engine::Ref<UserCreatedBlocksParent>& Instance();
  void ClearUserBlocks();
  void Awake() override;
  static void Reflect(engine::Reflector<UserCreatedBlocksParent>&) {}
};

// Where the pointer is in the world, in the plane at `planeZ`, through the mini-game camera.
bool PointerWorldPoint(float planeZ, engine::Vector3& out);
// Whether the running stage takes input yet.
bool StageInputOpen();

}  // namespace games::blocks
