/*
 * Runs a triangle wave in timer on the physics step and derives the marker's scale and opacity
 * from it, then checks the distance to the player.
 */
#include "world/input_camera/pointcontroller.h"

#include "engine/core/transform.h"
#include "engine/time/time.h"

namespace world::input_camera {

KL_REGISTER(pointcontroller)

void pointcontroller::Awake() {
  player = engine::GameObject::FindWithTag("Person");
  spriteRenderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
  const engine::Vector3 s = transform()->localScale();
  startScale = {s.x, s.y};
}

void pointcontroller::FixedUpdate() {
  timer += sign * static_cast<float>(engine::Time::fixedDeltaTime());
  // The sign is set, not flipped, so a timer still past an end on the next step does not turn
  // round again.
  if (timer < 0) {
    sign = 1;
  } else if (timer > 0.5f) {
    sign = -1;
  }
  // A timer of 0.25 gives three quarters of the start size and, below, an alpha of 0.5.
  transform()->setLocalScale({startScale.x * (1 - timer), startScale.y * (1 - timer), 0});
  if (engine::SpriteRenderer* r = spriteRenderer.get())
    r->color = {spriteRendererColor.r, spriteRendererColor.g, spriteRendererColor.b, timer * 2};
  if (!player) player = engine::GameObject::FindWithTag("Person");
  if (engine::GameObject* p = player.get())
    if (glm::distance(p->transform()->position(), transform()->position()) < kArrivedDistance)
      gameObject()->SetActive(false);
}

}  // namespace world::input_camera
