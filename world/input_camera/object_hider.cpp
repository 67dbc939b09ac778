/*
 * Casts a ray from the player towards the camera at a steady interval and swaps materials by what
 * it hits; a second component pulses a screen effect. Awake decides whether the checks run, and
 * Start launches the loop that calls Check. hiddenObjects is the record of what was swapped, and
 * the restore works from it alone.
 */
#include "world/input_camera/object_hider.h"

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_3d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_effects.h"

namespace world::input_camera {

KL_REGISTER(ObjectHider)
KL_REGISTER(BlurCameraSwitcher)

void ObjectHider::Reflect(engine::Reflector<ObjectHider>& r) {
  r.Field("treeHub", &ObjectHider::treeHub)
      .Field("transparentMaterial", &ObjectHider::transparentMaterial)
      .Field("treeMaterial", &ObjectHider::treeMaterial);
}

void ObjectHider::Awake() {
  // Without a hub the loop ends at its first test.
  needtoCheck = static_cast<bool>(treeHub);
  from = engine::Camera::main();
  if (needtoCheck && (!transparentMaterial || !treeMaterial))
    engine::Log::Warningf("ObjectHider on \"{}\": a material is missing; scenery in the way stays as it is",
                          gameObject()->name());
}

void ObjectHider::Start() {
  hiddenObjects.clear();
  StartRoutine([this] { return Loop(); });
}

engine::Task<void> ObjectHider::Loop() {
  while (needtoCheck) {
    co_await engine::Delay(kCheckMilliseconds);
    Check();
  }
}

void ObjectHider::Check() {
  // The town wakes the child before its camera: the camera is taken at the first check then.
  if (!from) from = engine::Camera::main();
  engine::Camera* cam = from.get();
  engine::Transform* hub = treeHub.get();
  if (cam == nullptr || hub == nullptr) return;
  const engine::Vector3 playerPosition = transform()->position();
  const engine::Vector3 rayDirection = cam->transform()->position() - playerPosition;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast({playerPosition, rayDirection}, hit)) {
    engine::GameObject* obj = hit.collider->gameObject();
    // A hidden object still stops the ray, so it is met again on later checks; leaving here keeps
    // it from being listed twice.
    for (const auto& h : hiddenObjects)
      if (h.get() == obj) return;
    // A hit outside the hub hides nothing and restores nothing either: objects hidden before stay
    // so until a ray hits nothing.
    if (!obj->IsChildOf(hub->gameObject())) return;
    hiddenObjects.emplace_back(obj);
    if (auto* r = obj->GetComponentInChildren<engine::MeshRenderer>()) r->sharedMaterial = transparentMaterial;
    return;
  }
  for (const auto& h : hiddenObjects)
    if (engine::GameObject* g = h.get())
      if (auto* r = g->GetComponentInChildren<engine::MeshRenderer>()) r->sharedMaterial = treeMaterial;
  hiddenObjects.clear();
}

void BlurCameraSwitcher::OnEnable() { StartRoutine([this] { return Pulse(); }); }

engine::Task<void> BlurCameraSwitcher::Pulse() {
  engine::PostEffects::SetEnabled(kEffect, true);
  co_await engine::WaitForSeconds(1);
  engine::PostEffects::SetEnabled(kEffect, false);
}

// Ends the effect at once when the panel is hidden before Pulse's second is over.
void BlurCameraSwitcher::OnDisable() { engine::PostEffects::SetEnabled(kEffect, false); }

}  // namespace world::input_camera
