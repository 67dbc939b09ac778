#pragma once
// The bee of the generated maze: flies in a straight line to a tapped point, catches the first
// coin there and shows the points it can reach next.
#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"

namespace games::tasks::maze {

class PlayerControls : public engine::Behaviour {
  KL_COMPONENT(PlayerControls, engine::Behaviour)

 public:
  static float timeToMove;  // seconds per flight

  engine::Ref<engine::GameObject> collector;  // where caught coins fly
  engine::Ref<engine::GameObject> endPoint;   // template of the end marker
  engine::Ref<engine::Transform> bee;
  int CatchCoinCount = 0;
  engine::Ref<engine::Text> texter;  // the coin counter

  void OnEnable() override;
  void MoveTO(engine::Vector3 target);
  // A frame-by-frame straight move that ends on `end`.
  void SmoothMove(engine::Vector3 start, engine::Vector3 end, float time, engine::Ref<engine::Transform> object);
  void ChangeTextonCanvas();

  static void Reflect(engine::Reflector<PlayerControls>& r);
};

}  // namespace games::tasks::maze
