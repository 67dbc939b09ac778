#pragma once
// Picks the topmost puzzle piece under a press and raises its group above the others.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "games/question/question_link.h"

namespace games::question::puzzle {

class Puzzle;
struct Cell;

class CellRaycast : public engine::Behaviour {
  KL_COMPONENT(CellRaycast, engine::Behaviour)

 public:
  QuestionLink question;
  // Every piece, by its place in the game's building order.
  std::vector<int> Cells;

  // The game; none once the lesson is gone.
  Puzzle* puzzle() const;

  void Awake() override;
  void Update() override;

  static void Reflect(engine::Reflector<CellRaycast>&) {}

 private:
  engine::Ref<engine::Camera> mainCamera;
};

}  // namespace games::question::puzzle
