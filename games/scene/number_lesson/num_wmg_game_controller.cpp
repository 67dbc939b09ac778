/*
 * Moves a lesson through scene indexes 0 to 3. Start builds the first scene, and a press of Next
 * runs the ChangeScene coroutine, which finishes the current scene, waits, raises the index and
 * builds the next one. NextScene and Replay share the changing_ flag and both do nothing while a
 * change is under way. The particle methods work apart from this flow, on one shared parent for
 * the answer bursts and one end-of-game system.
 */
#include "games/scene/number_lesson/num_wmg_game_controller.h"

#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace games::scene::number_lesson {

KL_REGISTER(NumWMGGameController)

engine::Ref<NumWMGGameController> NumWMGGameController::Instance;

namespace {
void Show(const engine::Ref<engine::Button>& b, bool shown) {
  if (b) b->gameObject()->SetActive(shown);
}
}  // namespace

void NumWMGGameController::Awake() {
  // The second test keeps a controller that is already the Instance from destroying its own
  // object.
  if (Instance && Instance.get() != this) engine::Runtime::Destroy(Instance->gameObject());
  Instance = engine::Ref<NumWMGGameController>(this);
}

void NumWMGGameController::Start() {
  if (UIElements) UIElements->SetActive(true);
  // Must come before InitCurrent, so that a scene which enables the button while it is being built
  // is not overruled.
  SetNextButtonEnabled(false);
  currentScene = 0;
  Show(_replayButton, false);
  _constructor.InitCurrent();
  // The listeners hold a Ref instead of a bare this, and test it on each press in case the
  // controller is gone by then.
  engine::Ref<NumWMGGameController> self(this);
  if (_nextButton) _nextButton->onClick.AddListener([self] {
    if (self) self->NextScene();
  });
  if (_replayButton) _replayButton->onClick.AddListener([self] {
    if (self) self->Replay();
  });
}

// Changes only whether the button can be pressed; Show switches its whole object on or off.
void NumWMGGameController::SetNextButtonEnabled(bool enabled) {
  if (_nextButton) _nextButton->setInteractable(enabled);
}

engine::GameObject* NumWMGGameController::Create(const engine::GameObject* original) {
  return original ? engine::Instantiate(original) : nullptr;
}

void NumWMGGameController::NextScene() {
  // Index 3 is the last scene, so Next has nowhere to go from there.
  if (changing_ || currentScene >= 3) return;
  ChangeScene(engine::Ref<NumWMGGameController>(this)).Forget();
}

// Static, with the controller passed as a Ref, because the object may be destroyed while the
// coroutine is suspended. That is why self is tested again after each co_await before any member
// is touched.
engine::Task<void> NumWMGGameController::ChangeScene(engine::Ref<NumWMGGameController> self) {
  self->changing_ = true;
  self->SetNextButtonEnabled(false);
  co_await self->_constructor.FinishCurrent();
  if (!self) co_return;
  // Twice the delay: the default of 0.5 gives a pause of one second between scenes.
  co_await engine::WaitForSeconds(2.0 * self->_delayBetweenAnims);
  if (!self) co_return;
  self->currentScene += 1;
  self->_constructor.InitCurrent();
  // Cleared only once the new scene is built, so a press during the build cannot start a second
  // change.
  self->changing_ = false;
  // True when the index has just gone from 2 to 3; Replay then takes the place of Next.
  if (self->CheckTaskComplete()) {
    Show(self->_nextButton, false);
    Show(self->_replayButton, true);
  }
}

void NumWMGGameController::Replay() {
  // A reset during a change would be spoiled, as ChangeScene would still add one and build scene 1
  // instead of 0.
  if (changing_) return;
  _constructor.FinishCurrent().Forget();
  currentScene = 0;
  _constructor.InitCurrent();
  Show(_replayButton, false);
  Show(_nextButton, true);
}

engine::Task<void> NumWMGGameController::PlayCorrectAnswerParticle(engine::GameObject* object, std::optional<engine::Vector3> size) {
  if (!object || !correctAnswerParticlePrefab) co_return;
  engine::GameObject* copy = engine::Instantiate(correctAnswerParticlePrefab->gameObject(), correctAnswerParticlesParent.get(), false);
  auto* ps = copy->GetComponent<engine::ParticleSystem>();
  if (!ps) co_return;
  engine::Transform* t = object->transform();
  if (size) {
    ps->shapeScale = *size;
  } else if (auto* sr = object->GetComponent<engine::SpriteRenderer>()) {
    const engine::Vector2 s = sr->size();
    // Scales the emitter to the drawn sprite: a size of 2 by 3 at local scale 0.5 gives 1 by 1.5.
    // An explicit size wins over this, and an object with no sprite renderer uses its bare local
    // scale.
    ps->shapeScale = engine::Vector3(s.x * t->localScale().x, s.y * t->localScale().y, 0);
  } else {
    ps->shapeScale = t->localScale();
  }
  copy->transform()->setPosition(t->position());
  ps->Play();
  engine::Ref<engine::ParticleSystem> live(ps);
  // A particle emitted at the very end of the duration still lives for startLifetime, so a
  // duration of 1 and a lifetime of 0.5 complete the task after 1.5 seconds.
  co_await engine::WaitForSeconds(ps->duration + ps->startLifetime);
  (void)live;
}

void NumWMGGameController::StopCorrectAnswerParticle() {
  if (!correctAnswerParticlesParent) return;
  // PlayCorrectAnswerParticle leaves its copies under this parent, and they are removed here,
  // along with any other child it has.
  for (const auto& child : correctAnswerParticlesParent->children()) engine::Runtime::Destroy(child.get());
}

void NumWMGGameController::PlayEndGameParticle() {
  if (endGameParticle) endGameParticle->Play();
}

void NumWMGGameController::StopEndGameParticle() {
  if (!endGameParticle) return;
  endGameParticle->Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

void NumWMGGameController::OnValidate() {
  if (IValidatable* game = _constructor.MiniGame()) game->OnValidate();
  _constructor.FindObjects()->OnValidate();
}

void NumWMGGameController::TaskCompleted() {
  if (UIElements) UIElements->SetActive(false);
}

void NumWMGGameController::Reflect(engine::Reflector<NumWMGGameController>& r) {
  r.Field("UIElements", &NumWMGGameController::UIElements)
      .Field("clickablePrefab", &NumWMGGameController::clickablePrefab)
      .Field("_animationSpeed", &NumWMGGameController::_animationSpeed)
      .Field("_delayBetweenAnims", &NumWMGGameController::_delayBetweenAnims)
      .Field("_nextButton", &NumWMGGameController::_nextButton)
      .Field("_replayButton", &NumWMGGameController::_replayButton)
      .Field("textObject", &NumWMGGameController::textObject)
      .Field("correctAnswerParticlePrefab", &NumWMGGameController::correctAnswerParticlePrefab)
      .Field("correctAnswerParticlesParent", &NumWMGGameController::correctAnswerParticlesParent)
      .Field("endGameParticle", &NumWMGGameController::endGameParticle)
      .Field("_constructor", &NumWMGGameController::_constructor);
  r.Method("NextScene", &NumWMGGameController::NextScene)
      .Method("Replay", &NumWMGGameController::Replay)
      .Method("TaskCompleted", &NumWMGGameController::TaskCompleted);
}

}  // namespace games::scene::number_lesson
