/*
 * Moves a pen over the board one step per block and lays a line piece after each finished step.
 * Run feeds ExecuteBlockAction to RunProgram, and each of the eight moves becomes a MoveDrawer
 * call with its own direction, picture, line offset and line type. The board's bounds and the line
 * templates are looked up when first needed and kept for later steps.
 */
#include "games/blocks/action_target_drawer.h"

#include <algorithm>

#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "games/blocks/block_program.h"
#include "games/blocks/code_org_game_controller.h"

namespace games::blocks {

KL_REGISTER(ActionTargetDrawer)

void ActionTargetDrawer::PlayActions() {
  if (isPlaying) return;
  StartRoutine([this] { return Run(); });
}

void ActionTargetDrawer::SetActive(bool active) { gameObject()->SetActive(active); }

engine::Task<void> ActionTargetDrawer::Run() {
  const BlockStep step = [this](ActionBlock::Action a) { return ExecuteBlockAction(a); };
  co_await RunProgram(isPlaying, step, "Drawer");
}

engine::Task<bool> ActionTargetDrawer::ExecuteBlockAction(ActionBlock::Action action) {
  using A = ActionBlock::Action;
  using L = DrawLineType;
  switch (action) {
    // Line offsets count from where the step ends, so they differ by direction though the path is
    // the same. Up from (0, 0) ends at (0, 1) and puts the line at (0.3, -0.3); down from (0, 1)
    // ends at (0, 0) and puts it at (0.3, -0.3) too.
    case A::MoveUp: co_await MoveDrawer({0, 1, 0}, Facing::Back, {0.3f, -1.3f, 0}, L::Vertical); break;
    case A::MoveDown: co_await MoveDrawer({0, -1, 0}, Facing::Front, {0.3f, -0.3f, 0}, L::Vertical); break;
    case A::MoveLeft: co_await MoveDrawer({-1, 0, 0}, Facing::Side, {0.8f, -0.8f, 0}, L::Horizontal); break;
    case A::MoveRight: co_await MoveDrawer({1, 0, 0}, Facing::Side, {-0.2f, -0.8f, 0}, L::Horizontal); break;
    // Diagonal steps of 0.7 on both axes cover about 0.99 units, close to a straight step's 1.
    // Right-up and left-down run along the same slope and so share a line type.
    case A::MoveRightUp: co_await MoveDrawer({0.7f, 0.7f, 0}, Facing::Side, {-0.03f, -1.12f, 0}, L::Diagonal); break;
    case A::MoveRightDown:
      co_await MoveDrawer({0.7f, -0.7f, 0}, Facing::Side, {-0.03f, -0.42f, 0}, L::DiagonalReverse);
      break;
    case A::MoveLeftUp: co_await MoveDrawer({-0.7f, 0.7f, 0}, Facing::Side, {0.67f, -1.145f, 0}, L::DiagonalReverse); break;
    case A::MoveLeftDown: co_await MoveDrawer({-0.7f, -0.7f, 0}, Facing::Side, {0.67f, -0.45f, 0}, L::Diagonal); break;
    // Loop and PickUp have no case here and would end up in this branch.
    default: LogUnsupportedBlock("Drawer", action); co_return false;
  }
  co_return true;
}

bool ActionTargetDrawer::CanMove(engine::Vector3 end) {
  // Only a successful lookup is kept, so a missing board is searched for again on the next step.
  // Once kept, the bounds do not follow a board that moves or changes size.
  if (!gameBoardBounds) {
    auto* stage = frameworks::stages::MiniGameStage::Current().get();
    engine::GameObject* board = stage ? stage->gameObject()->FindChild(CodeOrgGameController::GameBoardName) : nullptr;
    engine::Renderer* r = board ? board->GetComponentInChildren<engine::Renderer>(true) : nullptr;
    if (!r) {
      engine::Log::Error("Drawer: the stage has no drawn \"Game Board\"; the pen stays");
      return false;
    }
    gameBoardBounds = r->bounds();
  }
  return gameBoardBounds->Contains(end);
}

engine::GameObject* ActionTargetDrawer::GetDrawLinePrefab(DrawLineType drawLineType) {
  if (drawLines.empty() && !linesLoaded_) {
    // Set before loading, so a folder that yields nothing is not searched again at every step.
    linesLoaded_ = true;
    for (engine::GameObject* g : engine::Resources::LoadAll<engine::GameObject>(DrawLinesFolder)) drawLines.emplace_back(g);
  }
  const auto index = static_cast<size_t>(drawLineType);
  // The line type is used as a position, so the templates must be ordered Diagonal,
  // DiagonalReverse, Horizontal, Vertical, whether they were set in content or loaded from the
  // folder.
  engine::GameObject* line = index < drawLines.size() ? drawLines[index].get() : nullptr;
  if (!line) engine::Log::Error("Drawer: no line template for line type " + std::to_string(index));
  return line;
}

engine::Task<void> ActionTargetDrawer::MoveDrawer(engine::Vector3 direction, const char* facingDirection,
                                                  engine::Vector3 drawLineOffset, DrawLineType drawLineType) {
  const engine::Vector3 start = transform()->position();
  const engine::Vector3 end = start + direction;
  // A step off the board changes neither picture nor position and lays no line, yet the block
  // still counts as carried out.
  if (!CanMove(end)) co_return;
  ChangeFacingDirection(spriteVariants, facingDirection);
  co_await Glide(transform(), start, end, actionTime);
  // Without a template the pen has still moved; just the line is left out.
  if (engine::GameObject* prefab = GetDrawLinePrefab(drawLineType)) {
    engine::GameObject* line =
        engine::Instantiate(prefab, transform()->position() + drawLineOffset, engine::Quaternion(1, 0, 0, 0));
    if (auto* stage = dynamic_cast<CodeOrgGameController*>(frameworks::stages::MiniGameStage::Current().get()))
      stage->AddDrawLine(line);
  }
  // The direction pictures last only for the glide; between steps the pen rests in this one.
  ChangeFacingDirection(spriteVariants, Facing::Diagonal);
}

void ActionTargetDrawer::Reflect(engine::Reflector<ActionTargetDrawer>& r) {
  r.Field("drawLines", &ActionTargetDrawer::drawLines)
      .Field("spriteVariants", &ActionTargetDrawer::spriteVariants)
      .Field("actionTime", &ActionTargetDrawer::actionTime);
}

}  // namespace games::blocks
