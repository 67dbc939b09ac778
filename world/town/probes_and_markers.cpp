/*
 * Small components that look at their scene object every frame, plus the registration of a few
 * markers without logic. VisabilityObj switches a tagged button opposite to its renderer's
 * visibility, Babah copies the audio state into a field, and Sizer logs one measurement per
 * request. They share no state with each other.
 */
#include "world/town/probes_and_markers.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace world::town {

KL_REGISTER(VisabilityObj)
KL_REGISTER(Babah)
KL_REGISTER(Sizer)
KL_REGISTER(PowerBank)
KL_REGISTER(SeasonController)
KL_REGISTER(ObjectEnabler)

void VisabilityObj::Awake() {
  button = engine::GameObject::FindWithTag("CentBut");
  RenderBuffer = GetComponent<engine::Renderer>();
}

// Objects of the scene wake root by root, so a button in a later root is found once all are awake.
void VisabilityObj::Start() {
  if (!button) button = engine::GameObject::FindWithTag("CentBut");
}

void VisabilityObj::Update() {
  engine::GameObject* b = button.get();
  if (b == nullptr) return;
  const engine::Renderer* r = RenderBuffer.get();
  // With no renderer the object counts as unseen, so the button stays shown.
  const bool show = r == nullptr || !r->isVisible();
  if (b->activeSelf() != show) b->SetActive(show);
}

void Babah::Update() {
  // Looked up each frame, so a source added or removed later is noticed; having none reads as not
  // playing.
  const auto* source = GetComponent<engine::AudioSource>();
  isPlaying = source != nullptr && source->isPlaying();
}

void Sizer::Awake() { Mesh = GetComponent<engine::Renderer>(); }

void Sizer::Update() {
  if (!calculate) return;
  // Cleared before the renderer check, so a missing renderer warns once per request, not every
  // frame.
  calculate = false;
  const engine::Renderer* r = Mesh.get();
  if (r == nullptr) {
    engine::Log::Warningf("Sizer on {}: no renderer to measure", gameObject()->name());
    return;
  }
  const engine::Vector3 size = r->bounds().size();
  const engine::Vector3 scale = transform()->lossyScale();
  engine::Log::Infof("width{}", size.z * scale.z);
  engine::Log::Infof("height{}", size.y * scale.y);
  engine::Log::Infof("length{}", size.x * scale.x);
}

void Babah::Reflect(engine::Reflector<Babah>& r) { r.Field("isPlaying", &Babah::isPlaying); }

// Just the request flag is reflected; Awake finds the renderer.
void Sizer::Reflect(engine::Reflector<Sizer>& r) { r.Field("calculate", &Sizer::calculate); }

void ObjectEnabler::Reflect(engine::Reflector<ObjectEnabler>& r) {
  r.Field("gameObjects", &ObjectEnabler::gameObjects);
}

}  // namespace world::town
