#pragma once
// Sends the level-end particles out along a widening spiral.
#include "engine/core/component.h"

namespace games::scene::sudoku {

class ParticleMoveSpiral : public engine::Behaviour {
  KL_COMPONENT(ParticleMoveSpiral, engine::Behaviour)

 public:
  void RunParticle();

  static void Reflect(engine::Reflector<ParticleMoveSpiral>&) {}
};

}  // namespace games::scene::sudoku
