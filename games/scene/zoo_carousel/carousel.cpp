/*
 * Drives one turn from a progress value p that grows from 0 to 1, posing the carousel and then its
 * cage holders in each frame, so that a caller awaiting Spin continues after the turn and the
 * rest.
 */
#include "games/scene/zoo_carousel/carousel.h"

#include <algorithm>

#include "engine/async/awaitables.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"

namespace games::scene::zoo_carousel {

KL_REGISTER(Carousel)

engine::Task<void> Carousel::Spin() {
  // An empty curve is replaced here, so Spin does not rely on Start having run.
  if (animCurve.length() == 0) animCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float p = 0;
  while (true) {
    p = std::min(1.f, p + static_cast<float>(engine::Time::deltaTime()) / 6.f);
    const engine::Vector3 e = transform()->localEulerAngles();
    transform()->setLocalEulerAngles({e.x, e.y, animCurve.Evaluate(p) * -360.f});
    // World angles, set after the turn above: in the other order the turn would tilt the holders
    // again.
    for (const auto& cage : Placeholders) {
      if (!cage) continue;
      engine::Transform* holder = cage->transform()->parent();
      if (!holder) continue;
      const engine::Vector3 c = cage->transform()->eulerAngles();
      holder->setEulerAngles({c.x, c.y, 0});
    }
    // Tested after posing, so the last frame stands at the curve's end value.
    if (p >= 1) break;
    co_await engine::NextFrame();
  }
  co_await engine::WaitForSeconds(0.7);
}

void Carousel::Reflect(engine::Reflector<Carousel>& r) { r.Field("Placeholders", &Carousel::Placeholders); }

}  // namespace games::scene::zoo_carousel
