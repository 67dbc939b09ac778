/*
 * Replaces the task held in cacheGamePrefab with a new copy of gamePrefab. A press goes through
 * OnReplayPressed and ReplayAsync to RunReplay, which waits for the fades; Replay does the swap
 * within one call for endless tasks. Both use BuildTask and share _inTask, so neither starts while
 * the other is under way. Both end by hiding the button's object, and showing it again runs
 * OnEnable, which brings back the end particles.
 */
#include "frameworks/tasks/replay_game.h"

#include "app/rewards/player_lives.h"
#include "core/animation_tasks/sequence/fade.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "frameworks/tasks/task_scene_hooks.h"

namespace frameworks::tasks {

KL_REGISTER(ReplayGame)

using core::animation_tasks::sequence::Fade;
using core::animation_tasks::sequence::Mode;

namespace {

// Fade takes a Component reference, so the transform is rewrapped through its raw pointer; callers
// check for null first.
engine::Ref<engine::Component> AsComponent(const engine::Ref<engine::Transform>& t) { return engine::Ref<engine::Component>(t.get()); }

void Show(const engine::Ref<engine::Transform>& t, bool value) {
  if (t) t->gameObject()->SetActive(value);
}

// The reference is taken by value so that it lives in the coroutine's frame across the waits. The
// button may be destroyed during a fade, which is why self is tested again after each co_await
// before its members are touched.
engine::Task<void> RunReplay(engine::Ref<ReplayGame> self) {
  if (self->_replayButton) self->_replayButton->setInteractable(false);
  if (self->_inTask) co_return;
  self->_inTask = true;
  if (!app::rewards::PlayerLives::CanPlay()) engine::Log::Info("ReplayGame: no lives left; play goes on");

  if (self->endPS) {
    if (auto* ps = self->endPS->GetComponent<engine::ParticleSystem>()) ps->Stop();
    engine::Runtime::Destroy(self->endPS.get());
    self->endPS.reset();
  }
  engine::GameObject* audio = self->audioPrefab ? self->audioPrefab->gameObject() : nullptr;
  TaskSceneHooks::StartGameSounds(audio);
  TaskSceneHooks::InGame(audio, true);

  // The final scene and the button fade out together, but only the button's fade is awaited; the
  // final scene is hidden once that ends.
  if (self->finalScene) Fade(AsComponent(self->finalScene), Mode::Out).RunTask().Forget();
  co_await Fade(engine::Ref<engine::Component>(self.get()), Mode::Out).RunTask();
  if (!self) co_return;

  Show(self->finalScene, false);
  // The old task goes before its successor is built, so two tasks never stand in the scene through
  // this path.
  if (self->cacheGamePrefab) engine::Runtime::Destroy(self->cacheGamePrefab->gameObject());
  self->cacheGamePrefab.reset();
  // A null task skips the wiring and the fade-in, but control still reaches the lines below that
  // release the button and _inTask.
  if (TaskParent* task = self->BuildTask()) {
    self->cacheGamePrefab = task;
    Show(self->checkButton, true);
    // Wired before it is shown, so a task stored inactive wakes with its references set.
    task->audioPrefab = self->audioPrefab;
    task->replayButton = self->transform();
    task->finalScene = self->finalScene;
    // SetButton looks up this ReplayGame through task->replayButton, so that reference has to be
    // assigned first.
    task->SetButton();
    task->gameObject()->SetActive(true);
    if (self->checkButton) Fade(AsComponent(self->checkButton), Mode::In).RunTask().Forget();
    co_await Fade(engine::Ref<engine::Component>(task), Mode::In).RunTask();
    if (!self) co_return;
  }

  // Pressing was switched off at the top; it is restored before hiding so that the button works
  // when it is next shown.
  if (self->_replayButton) self->_replayButton->setInteractable(true);
  self->gameObject()->SetActive(false);
  self->_inTask = false;
}

}  // namespace

// Prepares the button once: fixed scale and position, the background's sprite as its picture, and
// the press listener.
void ReplayGame::Awake() {
  _replayButton = GetComponent<engine::Button>();
  if (_replayButton) _replayButton->setInteractable(true);
  transform()->setLocalScale({0.6f, 0.6f, 1});
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) rt->anchoredPosition = {0, -200};

  if (auto* image = GetComponent<engine::Image>()) {
    engine::GameObject* background = engine::Resources::Load<engine::GameObject>(BackgroundTemplate);
    engine::SpriteRenderer* sr = background ? background->GetComponent<engine::SpriteRenderer>() : nullptr;
    // Without the background template or its renderer the sprite is cleared, and the size is then
    // left alone.
    image->sprite = sr ? sr->sprite : engine::Ref<engine::Sprite>();
    if (image->sprite) image->SetNativeSize();
  }

  if (_replayButton) {
    // The listener holds a reference and tests it, so a press that arrives after destruction does
    // nothing.
    engine::Ref<ReplayGame> self(this);
    _replayButton->onClick.AddListener([self] {
      if (self) self->OnReplayPressed();
    });
  } else {
    engine::Log::Error("ReplayGame: no Button on the replay button's object");
  }
}

// Runs each time the button is shown. Particles from the previous showing are dropped first, so at
// most one instance is held in endPS.
void ReplayGame::OnEnable() {
  DropEndParticles();
  engine::GameObject* tpl = engine::Resources::Load<engine::GameObject>(EndParticlesTemplate);
  if (!tpl) {
    engine::Log::Error("ReplayGame: the template \"EndPS\" is missing; no end particles");
    return;
  }
  engine::GameObject* ps = engine::Instantiate(tpl, EndParticlesPosition, engine::Quaternion(1, 0, 0, 0));
  endPS = ps;
  if (auto* system = ps->GetComponentInChildren<engine::ParticleSystem>(true)) system->Play();
}

void ReplayGame::DropEndParticles() {
  if (endPS) engine::Runtime::Destroy(endPS.get());
  endPS.reset();
}

void ReplayGame::OnReplayPressed() { ReplayAsync().Forget(); }

engine::Task<void> ReplayGame::ReplayAsync() { return RunReplay(engine::Ref<ReplayGame>(this)); }

// TaskParent calls this at the end of an endless task. The fades are started but not awaited, so
// the old task is destroyed and the new one active by the time it returns. If a pressed replay is
// still waiting on a fade, it holds _inTask and this call gives way.
void ReplayGame::Replay() {
  if (_inTask) return;
  if (endPS) {
    if (auto* ps = endPS->GetComponent<engine::ParticleSystem>()) ps->Stop();
    DropEndParticles();
  }
  _inTask = true;
  Fade(engine::Ref<engine::Component>(this), Mode::Out).RunTask().Forget();
  Show(finalScene, false);
  if (cacheGamePrefab) engine::Runtime::Destroy(cacheGamePrefab->gameObject());
  cacheGamePrefab.reset();
  if (TaskParent* task = BuildTask()) {
    // Stored here directly, so this path does not need SetButton.
    cacheGamePrefab = task;
    task->audioPrefab = audioPrefab;
    task->replayButton = transform();
    task->gameObject()->SetActive(true);
    Fade(engine::Ref<engine::Component>(task), Mode::In).RunTask().Forget();
  }
  gameObject()->SetActive(false);
  _inTask = false;
}

// The component is looked up on the copy's root only. A copy without it is destroyed here, because
// the caller gets null and could not remove it.
TaskParent* ReplayGame::BuildTask() {
  if (!gamePrefab) {
    engine::Log::Error("ReplayGame: no task template to replay");
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(gamePrefab->gameObject());
  TaskParent* task = copy ? copy->GetComponent<TaskParent>() : nullptr;
  if (copy && !task) {
    engine::Log::Error("ReplayGame: the task template's root carries no TaskParent");
    engine::Runtime::Destroy(copy);
  }
  return task;
}

// Overwrites finalScene even when the search finds nothing, leaving it null.
void ReplayGame::SetupComponents() {
  engine::GameObject* outro = engine::GameObject::Find("Outro");
  finalScene = outro ? outro->transform() : nullptr;
}

void ReplayGame::Reflect(engine::Reflector<ReplayGame>& r) {
  r.Field("gamePrefab", &ReplayGame::gamePrefab);
  r.Field("cacheGamePrefab", &ReplayGame::cacheGamePrefab);
  r.Field("finalScene", &ReplayGame::finalScene);
  r.Field("audioPrefab", &ReplayGame::audioPrefab);
  r.Field("checkButton", &ReplayGame::checkButton);
  r.Method("Replay", &ReplayGame::Replay);
  r.Method("SetupComponents", &ReplayGame::SetupComponents);
}

}  // namespace frameworks::tasks
