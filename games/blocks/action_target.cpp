/*
 * Walks a character over a square grid as program steps arrive, and lets it collect items on the
 * way. PlayActions starts a routine that hands ExecuteBlockAction to RunProgram as its step
 * callback; a move step checks the grid, turns the picture, glides, and only then updates the
 * cell. InitNavigationData has to come first, because with a mapSize of 0 every move is refused.
 * Pickable items reach the walker through one shared reference, which trigger entry sets and a
 * PickUp step reads.
 */
#include "games/blocks/action_target.h"

#include <cmath>

#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/time/time.h"
#include "games/blocks/block_program.h"
#include "games/blocks/code_org_game_controller.h"

namespace games::blocks {

KL_REGISTER(ActionTarget)
KL_REGISTER(PickupTarget)
KL_REGISTER(Point)

void ChangeFacingDirection(const std::vector<SpriteVariant>& variants, const std::string& name) {
  const SpriteVariant* found = nullptr;
  for (const auto& v : variants)
    if (v.name == name) {
      found = &v;
      break;
    }
  // The lookup ends before anything is hidden, so an unknown name leaves the present picture
  // showing.
  if (!found) return;
  for (const auto& v : variants)
    if (v.sprite) v.sprite->SetActive(false);
  if (found->sprite) found->sprite->SetActive(true);
}

void ActionTarget::InitNavigationData(engine::Vector2 startPosition, const std::vector<int>& walkAllowedBlocks) {
  charPosition = startPosition - engine::Vector2(1, 1);
  // The root is cut to a whole number: 25 entries give a side of 5, and so do 27, whose last two
  // are never read.
  const int side = static_cast<int>(std::sqrt(static_cast<float>(walkAllowedBlocks.size())));
  mapSize = side;
  canMove.assign(static_cast<size_t>(side), std::vector<int>(static_cast<size_t>(side), 0));
  // With a side of 5, cell x 2, y 1 reads entry 2 + 5 * 1 = 7.
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) canMove[y][x] = walkAllowedBlocks[static_cast<size_t>(x + side * y)];
}

void ActionTarget::PlayActions() {
  if (isPlaying) return;
  StartRoutine([this] { return Run(); });
}

void ActionTarget::SetActive(bool active) { gameObject()->SetActive(active); }

engine::Task<void> ActionTarget::Run() {
  // The callback is a local of this coroutine, so it stays alive until the awaited program ends.
  const BlockStep step = [this](ActionBlock::Action a) { return ExecuteBlockAction(a); };
  co_await RunProgram(isPlaying, step, "Walker");
}

// False means only that the walker has no such action. A blocked move, or a PickUp with no item
// underfoot, still returns true.
engine::Task<bool> ActionTarget::ExecuteBlockAction(ActionBlock::Action action) {
  using A = ActionBlock::Action;
  switch (action) {
    case A::MoveUp: co_await Move({0, CellSize, 0}, Facing::Up, {0, 1}); break;
    case A::MoveDown: co_await Move({0, -CellSize, 0}, Facing::Down, {0, -1}); break;
    case A::MoveLeft: co_await Move({-CellSize, 0, 0}, Facing::Left, {-1, 0}); break;
    case A::MoveRight: co_await Move({CellSize, 0, 0}, Facing::Right, {1, 0}); break;
    case A::PickUp:
      if (PickupTarget* item = PickupTarget::CurrentPickupTarget().get()) item->PickUp();
      break;
    default: LogUnsupportedBlock("Walker", action); co_return false;
  }
  co_return true;
}

bool ActionTarget::Allowed(engine::Vector2 cell) const {
  const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
  // The range tests stand before the lookup, so a step from column 0 to -1 is refused without
  // indexing canMove.
  return x >= 0 && x < mapSize && y >= 0 && y < mapSize && canMove[y][x] == 0;
}

engine::Task<void> ActionTarget::Move(engine::Vector3 moveOffset, const char* facingDirection, engine::Vector2 cellOffset) {
  const engine::Vector3 start = transform()->position();
  const engine::Vector3 end = start + moveOffset;
  // Refusing here leaves picture, position and cell as they were.
  if (!Allowed(charPosition + cellOffset)) co_return;
  ChangeFacingDirection(facingDirection);
  co_await Glide(transform(), start, end, actionTime);
  // The cell changes after the glide, in step with the world position: 1.3 units right is one
  // column.
  charPosition += cellOffset;
}

engine::Ref<PickupTarget>& PickupTarget::CurrentPickupTarget() {
  static engine::Ref<PickupTarget> current;
  return current;
}

void PickupTarget::PickUp() {
  if (auto* stage = dynamic_cast<CodeOrgGameController*>(frameworks::stages::MiniGameStage::Current().get()))
    stage->OnTargetPickedUp();
  gameObject()->SetActive(false);
}

void PickupTarget::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag(CharacterTag)) return;
  if (pickable)
    CurrentPickupTarget() = this;
  else
    PickUp();
}

void PickupTarget::OnTriggerExit2D(engine::Collider2D*) {
  if (pickable) CurrentPickupTarget() = nullptr;
}

void SpriteVariant::Reflect(engine::Reflector<SpriteVariant>& r) {
  r.Field("name", &SpriteVariant::name).Field("sprite", &SpriteVariant::sprite);
}

void ActionTarget::Reflect(engine::Reflector<ActionTarget>& r) {
  r.Field("actionTime", &ActionTarget::actionTime).Field("spriteVariants", &ActionTarget::spriteVariants);
}

void PickupTarget::Reflect(engine::Reflector<PickupTarget>& r) { r.Field("pickable", &PickupTarget::pickable); }

}  // namespace games::blocks
