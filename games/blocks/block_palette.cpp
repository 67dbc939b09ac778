/*
 * Keeps the palette stocked, holds the blocks taken from it, and answers where the pointer and the
 * blocks are. Clone leaves a copy in the palette and moves the original under the shared parent,
 * which ClearUserBlocks later empties. The area and the parent publish themselves in Awake, so
 * both must have woken before others can reach them.
 */
#include "games/blocks/block_palette.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "frameworks/stages/mini_game_camera.h"
#include "frameworks/stages/mini_game_stage.h"
#include "games/blocks/action_block.h"

namespace games::blocks {

KL_REGISTER(CloneController)
KL_REGISTER(ActionBlocksArea)
KL_REGISTER(UserCreatedBlocksParent)

bool PointerWorldPoint(float planeZ, engine::Vector3& out) {
  engine::Camera* camera = frameworks::stages::MiniGameCamera::Camera().get();
  if (!camera) {
    engine::Log::Error("Block puzzle: no mini-game camera is registered");
    return false;
  }
  const engine::Vector3 pointer = engine::Input::mousePosition();
  // The depth is the distance along z from camera to plane: a camera at -10 and a plane at 0 give
  // 10.
  const float depth = planeZ - camera->transform()->position().z;
  out = camera->ScreenToWorldPoint(pointer.x, pointer.y, depth);
  return true;
}

bool StageInputOpen() {
  frameworks::stages::MiniGameStage* stage = frameworks::stages::MiniGameStage::Current().get();
  // No stage counts as closed, the same as a stage still playing its start animations.
  return stage && stage->startAnimationsEnded();
}

void CloneController::Clone() {
  // The original loses isMain below, so cloning it a second time does nothing.
  if (!isMain) return;
  engine::GameObject* original = gameObject();
  // The copy takes the palette place and the original leaves, so a drag already begun on the
  // original goes on undisturbed.
  engine::GameObject* copy = engine::Instantiate(original, transform()->position(), engine::Quaternion(1, 0, 0, 0),
                                                 original->parent());
  if (auto* block = copy->GetComponent<ActionBlock>()) {
    block->SetSortingOrder(5);
    block->isDragging = false;
  }
  if (auto* c = copy->GetComponent<CloneController>()) c->isMain = true;
  copy->setName(original->name());
  isMain = false;
  if (UserCreatedBlocksParent* parent = UserCreatedBlocksParent::Instance().get())
    original->SetParent(parent->gameObject(), true);
  else
    engine::Log::Error("Block puzzle: no parent for the child's blocks; the block stays in the palette");
}

engine::Ref<ActionBlocksArea>& ActionBlocksArea::Current() {
  static engine::Ref<ActionBlocksArea> current;
  return current;
}

void ActionBlocksArea::Awake() {
  sr = GetComponent<engine::SpriteRenderer>();
  Current() = this;
}

bool ActionBlocksArea::OverlapBlock(const ActionBlock& block) const {
  engine::SpriteRenderer* s = sr.get();
  if (!s) return false;
  const engine::Bounds a = s->bounds(), b = block.bounds();
  const engine::Vector3 alo = a.min(), ahi = a.max(), blo = b.min(), bhi = b.max();
  // The boxes are apart as soon as one axis separates them, z included. Touching counts as
  // overlap: an area ending at x 4 meets a block starting at 4, but not one starting at 4.1.
  for (int i = 0; i < 3; ++i)
    if (alo[i] > bhi[i] || blo[i] > ahi[i]) return false;
  return true;
}

bool ActionBlocksArea::OverlapPoint(engine::Vector3 point) const {
  engine::SpriteRenderer* s = sr.get();
  return s && s->bounds().Contains(point);
}

engine::Ref<UserCreatedBlocksParent>& UserCreatedBlocksParent::Instance() {
  static engine::Ref<UserCreatedBlocksParent> instance;
  return instance;
}

void UserCreatedBlocksParent::Awake() { Instance() = this; }

void UserCreatedBlocksParent::ClearUserBlocks() {
  // Blocks taken from the palette hang here after Clone, whether or not they are linked into the
  // program.
  for (const auto& child : gameObject()->children()) engine::Destroy(child.get());
}

}  // namespace games::blocks
