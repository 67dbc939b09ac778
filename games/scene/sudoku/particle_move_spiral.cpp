/*
 * Carries its object outward along a spiral for 3.5 seconds, one step a frame.
 */
#include "games/scene/sudoku/particle_move_spiral.h"

#include <cmath>

#include "engine/async/awaitables.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"

namespace games::scene::sudoku {

KL_REGISTER(ParticleMoveSpiral)

void ParticleMoveSpiral::RunParticle() {
  StartRoutine([this]() -> engine::Task<void> {
    float a = 0, t = 0;
    while (t < 3.5f) {
      const engine::Vector3 w = transform()->position();
      // Here a is both the angle and the size of the step: after two seconds it is 24, giving
      // steps of 0.8.
      transform()->setLocalPosition({w.x + a * std::sin(a) / 30.f, w.y + a * std::cos(a) / 30.f, 1});
      const auto dt = static_cast<float>(engine::Time::deltaTime());
      a += 12.f * dt;
      t += dt;
      co_await engine::NextFrame();
    }
  });
}

}  // namespace games::scene::sudoku
