/*
 * Wraps the timed effects, the picture mark, the end particles and the level lookup so that a
 * game's routine can await one step after another. An empty reference makes an effect end at once,
 * so a game keeps running when an optional object has not been set. The owner names passed in
 * serve only as the prefix of log lines.
 */
#include "games/tasks/picture_choice/one_answer_steps.h"

#include <string>

#include "core/animation_tasks/effects/scale_effects.h"
#include "core/animation_tasks/sequence/fade.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/particle_system.h"

namespace games::tasks::picture_choice {

namespace {
engine::AnimationCurve OneSecond() { return engine::AnimationCurve::EaseInOut(0, 0, 1, 1); }
}  // namespace

// The reference is taken by value so that the coroutine keeps its own copy while suspended; a
// caller that uses Forget may have let its own go by then.
engine::Task<void> ScaleInOf(engine::Ref<engine::Transform> t) {
  if (!t) co_return;
  co_await core::animation_tasks::effects::ScaleIn(t, OneSecond()).RunTask();
}

engine::Task<void> ScaleOutOf(engine::Ref<engine::Transform> t) {
  if (!t) co_return;
  co_await core::animation_tasks::effects::ScaleOut(t, OneSecond()).RunTask();
}

engine::Task<void> FadeInOf(engine::Ref<engine::Transform> t) {
  if (!t) co_return;
  co_await core::animation_tasks::sequence::Fade(engine::Ref<engine::Component>(t.get()),
                                                 core::animation_tasks::sequence::Mode::In, OneSecond())
      .RunTask();
}

engine::Task<void> FadeOutOf(engine::Ref<engine::Transform> t) {
  if (!t) co_return;
  co_await core::animation_tasks::sequence::Fade(engine::Ref<engine::Component>(t.get()),
                                                 core::animation_tasks::sequence::Mode::Out, OneSecond())
      .RunTask();
}

void Tint(const engine::Ref<engine::Image>& image, bool marked) {
  if (image) image->color = marked ? kMarked : kUnmarked;
}

engine::GameObject* SpawnEndParticles(const char* owner) {
  engine::GameObject* tpl = engine::Resources::Load<engine::GameObject>("EndPS");
  if (!tpl) {
    engine::Log::Error(std::string(owner) + ": the template \"EndPS\" is missing; no end particles");
    return nullptr;
  }
  engine::GameObject* ps = engine::Instantiate(tpl, engine::Vector3(0, -5, 0), engine::Quaternion(1, 0, 0, 0));
  if (auto* system = ps->GetComponentInChildren<engine::ParticleSystem>(true)) system->Play();
  return ps;
}

// Takes the caller's own reference and empties it, so a second call does nothing and a test such
// as !endPS lets new particles be made.
void RemoveEndParticles(engine::Ref<engine::GameObject>& particles) {
  if (!particles) return;
  if (auto* system = particles->GetComponentInChildren<engine::ParticleSystem>(true)) system->Stop();
  engine::Destroy(particles.get());
  particles = nullptr;
}

engine::Transform* LevelOf(const engine::Ref<engine::Transform>& holder, int k, const char* owner) {
  // With three children, 0 to 2 are valid, while 3 or -1 is logged. The empty result can go
  // straight to ScaleInOf or ScaleOutOf, which skip it.
  if (!holder || k < 0 || static_cast<size_t>(k) >= holder->childCount()) {
    engine::Log::Error(std::string(owner) + ": no level " + std::to_string(k) + " below the level holder");
    return nullptr;
  }
  return holder->GetChild(static_cast<size_t>(k));
}

}  // namespace games::tasks::picture_choice
