/*
 * Keeps the live controller in Instance, through which the animals and the constructor reach it.
 * Start shows the controls and sets up the first level, NextLevel runs the constructor's task as a
 * routine of this object, and TaskCompleted reports to the queue and hides the controls.
 * PlayParticle is awaited by the constructor, so its length delays the scoring.
 */
#include "games/scene/zoo_carousel/zoo_carousel_game_controller.h"

#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "games/scene/queue_handover.h"

namespace games::scene::zoo_carousel {

KL_REGISTER(ZooCarouselGameController)

engine::Ref<ZooCarouselGameController> ZooCarouselGameController::Instance;

void ZooCarouselGameController::Awake() {
  if (Instance && Instance.get() != this) engine::Destroy(Instance->gameObject());
  Instance = engine::Ref<ZooCarouselGameController>(this);
}

void ZooCarouselGameController::OnDestroy() {
  // An older controller may be destroyed after a newer one has taken Instance; the test keeps it
  // from clearing the newer entry.
  if (Instance.get() == this) Instance = {};
}

void ZooCarouselGameController::Start() {
  if (UIElements) UIElements->SetActive(true);
  _constructor.InitLevel();
}

void ZooCarouselGameController::NextLevel() {
  StartRoutine([this]() -> engine::Task<void> { co_await _constructor.NextLevel(); });
}

engine::Task<void> ZooCarouselGameController::PlayParticle(engine::Vector3 pos) {
  if (!particleTemplate) co_return;
  engine::GameObject* copy = engine::Instantiate(particleTemplate.get(), gameObject(), false);
  // Activated explicitly, so the template itself can stay inactive.
  copy->SetActive(true);
  copy->transform()->setPosition(pos);
  // Held by Ref because the copy may be destroyed during the wait below; both are tested again
  // afterwards.
  engine::Ref<engine::ParticleSystem> ps(copy->GetComponent<engine::ParticleSystem>());
  engine::Ref<engine::GameObject> keep(copy);
  if (!ps) {
    engine::Destroy(copy);
    co_return;
  }
  ps->Play();
  // A particle emitted at the very end still lives out its lifetime: 1 s of emission and 0.5 s of
  // life wait 1.5 s.
  co_await engine::WaitForSeconds(ps->duration + ps->startLifetime);
  if (ps && ps->isPlaying()) ps->Stop();
  if (keep) engine::Destroy(keep.get());
}

void ZooCarouselGameController::TaskCompleted() {
  ReportToQueue(this, "ZooCarouselGameController");
  if (UIElements) UIElements->SetActive(false);
}

void ZooCarouselGameController::Reflect(engine::Reflector<ZooCarouselGameController>& r) {
  r.Field("particleTemplate", &ZooCarouselGameController::particleTemplate)
      .Field("UIElements", &ZooCarouselGameController::UIElements)
      .Field("_constructor", &ZooCarouselGameController::_constructor);
}

}  // namespace games::scene::zoo_carousel
