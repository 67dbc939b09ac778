#include "games/tasks/maze/follow.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/time/time.h"

namespace games::tasks::maze {

KL_REGISTER(follow)

engine::Ref<engine::GameObject> follow::player;

void follow::Play() {
  player = engine::GameObject::FindWithTag("Player");
  transform()->setPosition({0, 0, -10});
  const engine::Vector3 p = player ? player->transform()->position() : engine::Vector3(0, 0, 0);
  offset = transform()->position() - p;
}

void follow::FixedUpdate() {
  // The spawner starts the follow while it is enabled, which can be before the bee is; the
  // camera then finds it on its first step.
  if (!player) {
    Play();
    if (!player) return;
  }
  // FromCenter -1 would divide by zero.
  const float f = static_cast<float>(std::max(FromCenter, 0));
  const float k = std::clamp(static_cast<float>(engine::Time::deltaTime()) * moveTime, 0.f, 1.f);
  const engine::Vector3 camera = transform()->position();
  const engine::Vector3 p = player->transform()->position();
  const engine::Vector3 from = (camera * f + center) / (f + 1);
  const engine::Vector3 to = (center + (p + offset) * f) / (f + 1);
  transform()->setPosition(from + (to - from) * k);
}

void follow::Reflect(engine::Reflector<follow>& r) {
  r.Field("center", &follow::center);
  r.Field("FromCenter", &follow::FromCenter);
  r.Field("moveTime", &follow::moveTime);
}

}  // namespace games::tasks::maze
