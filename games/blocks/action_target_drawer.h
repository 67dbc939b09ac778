#pragma once
// The pen executor: each move block takes it one step in one of eight directions over the
// level's board and lays a line piece along the way it went; steps off the board are skipped.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/bounds.h"
#include "games/blocks/action_target.h"

namespace games::blocks {

class ActionTargetDrawer : public engine::Behaviour, public IActionTarget {
  KL_COMPONENT(ActionTargetDrawer, engine::Behaviour)

 public:
  struct Facing {
    static constexpr const char* Front = "front";
    static constexpr const char* Back = "back";
    static constexpr const char* Side = "side";
    static constexpr const char* Diagonal = "diagonal_front";
  };
  enum class DrawLineType { Diagonal = 0, DiagonalReverse = 1, Horizontal = 2, Vertical = 3 };
  static constexpr const char* DrawLinesFolder = "Draw Lines";

  std::vector<engine::Ref<engine::GameObject>> drawLines;
  std::vector<SpriteVariant> spriteVariants;
  float actionTime = 0.5f;
  bool isPlaying = false;
  std::optional<engine::Bounds> gameBoardBounds;

  engine::Transform* Transform() const override { return transform(); }
  // The pen has no grid: nothing to set up.
  void InitNavigationData(engine::Vector2, const std::vector<int>&) override {}
  void PlayActions() override;
  void SetActive(bool active) override;
  // The line template of a type; none (logged) when the templates do not hold it.
  engine::GameObject* GetDrawLinePrefab(DrawLineType drawLineType);
  bool CanMove(engine::Vector3 end);

  static void Reflect(engine::Reflector<ActionTargetDrawer>& r);

 private:
  engine::Task<void> Run();
  engine::Task<bool> ExecuteBlockAction(ActionBlock::Action action);
  engine::Task<void> MoveDrawer(engine::Vector3 direction, const char* facingDirection, engine::Vector3 drawLineOffset,
                                DrawLineType drawLineType);
  bool linesLoaded_ = false;
};

}  // namespace games::blocks
