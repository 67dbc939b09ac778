#pragma once
// Drags the group of a held puzzle piece with the pointer and starts the join on release.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "games/question/question_link.h"

namespace games::question::puzzle {

class Puzzle;
struct Cell;

class CellMoveController : public engine::Behaviour {
  KL_COMPONENT(CellMoveController, engine::Behaviour)

 public:
  // The piece's place in its game's building order.
  int cellIndex = -1;
  QuestionLink question;
  engine::Vector3 previousMousePosition{0, 0, 0};

  // The piece's game and the piece; none once the lesson is gone.
  Puzzle* puzzle() const;
  Cell* CurrentCell() const;

  void Awake() override;
  void Update() override;
  engine::SpriteRenderer* spriteRenderer() const { return spriteRenderer_.get(); }

  static void Reflect(engine::Reflector<CellMoveController>&) {}

 private:
  engine::Ref<engine::SpriteRenderer> spriteRenderer_;
};

}  // namespace games::question::puzzle
