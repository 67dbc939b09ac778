#pragma once
// A tap point of the generated maze, pulsing while shown: a tap flies the bee to it; the end
// marker's tap ends the lesson.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"
#include "games/tasks/maze/pulse.h"

namespace games::tasks::maze {

class MazeTapPoint : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(MazeTapPoint, engine::Behaviour)

 public:
  bool finalCell = false;  // the end marker
  engine::Ref<engine::GameObject> player;
  engine::Vector3 currentCellIndex;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Vector2 startScale{1, 1};
  Pulse pulse;
  engine::Color spriteRendererColor = engine::Color::white();

  void Awake() override;
  void Update() override;
  void OnMouseDown() override;

  static void Reflect(engine::Reflector<MazeTapPoint>& r);
};

}  // namespace games::tasks::maze
