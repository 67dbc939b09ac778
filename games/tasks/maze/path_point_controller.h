#pragma once
// A cell of the path maze: shown and pulsing while the bee may fly to it.
#include <utility>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"

namespace games::tasks::maze {

class PathPointController : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(PathPointController, engine::Behaviour)

 public:
  bool finalCell = false;   // landing here ends the game
  std::pair<int, int> currentCellIndex{0, 0};  // (line, column)
  bool activeCell = false;  // on the path; final cells join it with the fifth coin
  bool canMove = false;     // may be tapped now
  bool playAnimation = false;
  bool startCell = false;
  engine::Vector2 startScale{1, 1};
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  void Awake() override;
  void OnMouseDown() override;
  // Starts the pulse, which runs until playAnimation is cleared.
  void PlayAnimation();

  static void Reflect(engine::Reflector<PathPointController>& r);
};

}  // namespace games::tasks::maze
