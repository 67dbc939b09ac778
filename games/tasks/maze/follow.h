#pragma once
// The generated maze's camera: kept between the maze's centre and the bee, eased once per
// physics step.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace games::tasks::maze {

class follow : public engine::Behaviour {
  KL_COMPONENT(follow, engine::Behaviour)

 public:
  static engine::Ref<engine::GameObject> player;  // the "Player" object
  engine::Vector3 offset;
  engine::Vector3 center{4.5f, 3.5f, 0};  // the middle of the playable block with cell size 1
  int FromCenter = 1;
  float moveTime = 5;

  // Finds the bee, puts the camera at the origin and keeps its offset from the bee.
  void Play();
  void FixedUpdate() override;

  static void Reflect(engine::Reflector<follow>& r);
};

}  // namespace games::tasks::maze
