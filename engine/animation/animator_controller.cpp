/*
 * Looks up states by name and resolves clips through the override map, falling back to the
 * controller's own clips.
 */
#include "engine/animation/animator_controller.h"

#include "engine/core/log.h"

KL_REGISTER(engine::AnimatorController)
KL_REGISTER(engine::AnimatorOverrideController)

namespace engine {

// With duplicate names the first state wins. The index is valid for that layer alone.
int AnimatorController::FindState(size_t layer, const std::string& name) const {
  if (layer >= layers.size()) return -1;
  const auto& states = layers[layer].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// A null clip removes the override, so the original plays again.
void AnimatorOverrideController::SetClip(const std::string& originalName, AnimationClip* clip) {
  if (clip) overrides[originalName] = Ref<AnimationClip>(clip);
  else overrides.erase(originalName);
}

AnimationClip* AnimatorOverrideController::Resolve(AnimationClip* original) const {
  if (!original) return nullptr;
  auto it = overrides.find(original->name());
  // An entry whose Ref is empty counts as no override.
  if (it != overrides.end() && it->second) return it->second.get();
  return original;
}

AnimationClip* AnimatorOverrideController::GetClip(const std::string& name) const {
  auto it = overrides.find(name);
  if (it != overrides.end() && it->second) return it->second.get();
  // Searches layers and states in order. The name is the original's, so an overriding clip
  // returned above may carry a different one.
  if (controller)
    for (const auto& layer : controller->layers)
      for (const auto& s : layer.states)
        if (s.clip && s.clip->name() == name) return s.clip.get();
  return nullptr;
}

float AnimatorOverrideController::ClipLength(const std::string& name) const {
  if (AnimationClip* c = GetClip(name)) return c->length;
  // The parameter hides the name() method, hence `this->`.
  Log::Warningf("override controller \"{}\": no clip \"{}\"", this->name(), name);
  return 0;
}

}  // namespace engine
