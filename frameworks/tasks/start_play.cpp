/*
 * Brings a task scene to life in two stages. Awake adds the exit button, lets the virtual
 * SetupAudio choose the audio object and clips, and wires the press. The press goes through
 * OnStartPressed and StartAsync to RunStart, which hides the intro and the button, then builds,
 * wires, activates and fades in the task. The stages share _audioController and audioPrefab, which
 * SetupAudio must have settled before a press uses them.
 */
#include "frameworks/tasks/start_play.h"

#include <vector>

#include "app/rewards/player_lives.h"
#include "core/animation_tasks/effects/scale_effects.h"
#include "core/animation_tasks/sequence/fade.h"
#include "core/localization/localization.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/curve.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "frameworks/tasks/replay_game.h"
#include "frameworks/tasks/task_scene_hooks.h"

namespace frameworks::tasks {

KL_REGISTER(StartPlay)
KL_REGISTER(StartPlaySA)

using core::animation_tasks::effects::ScaleOut;
using core::animation_tasks::sequence::Fade;
using core::animation_tasks::sequence::Mode;

namespace {

engine::Ref<engine::Component> AsComponent(const engine::Ref<engine::Transform>& t) { return engine::Ref<engine::Component>(t.get()); }

using core::localization::Locale;

// Chooses a clip by the current locale. Russian returns its own clip even when that is null, with
// no fallback; English uses its own only if one is set; everything else gets the Uzbek clip. So
// with English selected and en empty, the result is uz.
engine::AudioClip* ClipFor(const engine::Ref<engine::AudioClip>& ru, const engine::Ref<engine::AudioClip>& uz,
                           const engine::Ref<engine::AudioClip>& en) {
  const Locale locale = core::localization::Localization::Instance().currentLocale;
  if (locale == Locale::Ru) return ru.get();
  if (locale == Locale::En && en) return en.get();
  return uz.get();
}

// Nothing suspends before the final fade, so self needs no second test until then. The flag stops
// a second press from building a second task.
engine::Task<void> RunStart(engine::Ref<StartPlay> self) {
  if (self->_buttonInTask) co_return;
  self->_buttonInTask = true;
  if (!app::rewards::PlayerLives::CanPlay()) engine::Log::Info("StartPlay: no lives left; play goes on");

  engine::GameObject* audio = self->_audioController.get();
  TaskSceneHooks::StartGameSounds(audio);
  TaskSceneHooks::InGame(audio, true);

  if (self->intro) {
    Fade(AsComponent(self->intro), Mode::Out).RunTask().Forget();
    // Only direct children that carry a Text are scaled out. They are gathered first, so the
    // effects start after the walk over the children has finished.
    std::vector<engine::Ref<engine::Transform>> texts;
    for (const auto& child : self->intro->gameObject()->children())
      if (child->GetComponent<engine::Text>()) texts.emplace_back(child->transform());
    for (const auto& t : texts) ScaleOut(t, engine::AnimationCurve::EaseInOut(0, 0, 1, 1)).RunTask().Forget();
  }
  Fade(engine::Ref<engine::Component>(self.get()), Mode::Out).RunTask().Forget();
  if (self->intro) self->intro->gameObject()->SetActive(false);
  self->gameObject()->SetActive(false);

  if (!self->gamePrefab) {
    engine::Log::Error("StartPlay: no task template to start");
    co_return;
  }
  engine::GameObject* copy = engine::Instantiate(self->gamePrefab->gameObject());
  // GetComponent looks at the copy's own object, so the TaskParent has to sit on the template's
  // root. A copy without one is destroyed rather than left in the scene.
  TaskParent* task = copy ? copy->GetComponent<TaskParent>() : nullptr;
  if (!task) {
    engine::Log::Error("StartPlay: the task template's root carries no TaskParent");
    if (copy) engine::Runtime::Destroy(copy);
    co_return;
  }
  self->_cacheGamePrefab = task;

  if (self->replayButton) {
    // ReplayGame gives its audioPrefab to every task it rebuilds, so it needs the same object as
    // the first task. For StartPlay this is by now the instance that SetupAudio made, not the
    // template.
    if (auto* replay = self->replayButton->GetComponent<ReplayGame>()) replay->audioPrefab = self->audioPrefab;
  }
  task->replayButton = self->replayButton;
  task->finalScene = self->finalScene;
  task->audioPrefab = self->audioPrefab;
  // Needs replayButton from the lines above: it registers this task with the button's ReplayGame,
  // which destroys it on a replay.
  task->SetButton();
  copy->SetActive(true);  // a template stored inactive wakes now, with its references set

  if (self->checkButton) {
    self->checkButton->gameObject()->SetActive(true);
    Fade(AsComponent(self->checkButton), Mode::In).RunTask().Forget();
  }
  co_await Fade(engine::Ref<engine::Component>(task), Mode::In).RunTask();
  // The start button may have been destroyed during the fade, so it is tested before the flag is
  // cleared.
  if (self) self->_buttonInTask = false;
}

}  // namespace

// The canvas is found first because both the exit button and the audio instance are placed under
// it. A missing canvas or exit template is logged and waking continues, so the audio and the press
// are still set up.
void StartPlay::Awake() {
  engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
  engine::GameObject* canvasObject = canvas ? canvas->gameObject() : nullptr;
  if (!canvasObject) engine::Log::Error("StartPlay: the start button is not on a canvas");

  engine::GameObject* exitTemplate = engine::Resources::Load<engine::GameObject>(ExitButtonTemplate);
  if (!exitTemplate)
    engine::Log::Error("StartPlay: the template \"ToLauncher Button\" is missing; no exit button");
  else if (canvasObject)
    engine::Instantiate(exitTemplate, canvasObject, false);

  _startButton = GetComponent<engine::Button>();
  // A virtual call: StartPlaySA takes its own route here while the rest of waking stays shared.
  SetupAudio(canvasObject);

  if (_startButton) {
    // The reference is tested at each press, so a listener that outlives this component does
    // nothing.
    engine::Ref<StartPlay> self(this);
    _startButton->onClick.AddListener([self] {
      if (self) self->OnStartPressed();
    });
  } else {
    engine::Log::Error("StartPlay: no Button on the start button's object");
  }
}

// Creates the audio object from its template, then gives it the clips and starts the intro.
void StartPlay::SetupAudio(engine::GameObject* canvas) {
  if (audioPrefab) {
    engine::GameObject* instance = engine::Instantiate(audioPrefab->gameObject(), canvas, false);
    // From here on audioPrefab names the live instance, so the task and the replay button are
    // later handed the object that is playing, not the template.
    audioPrefab = instance->transform();
    _audioController = instance;
  } else {
    engine::Log::Warning("StartPlay: no audio template; the task plays silently");
  }
  engine::GameObject* audio = _audioController.get();
  engine::AudioClip* finalClip = FinalClip();
  // Clips are assigned before the intro starts, since StartIntroAudioClip receives only the audio
  // object. The final clip goes by address: a missing clip is a pointer to null, which differs
  // from the nullptr that StartPlaySA passes.
  TaskSceneHooks::AssignClips(audio, IntroClip(), gameAudio.get(), &finalClip);
  TaskSceneHooks::OnInstantiate(audio);
  TaskSceneHooks::StartIntroAudioClip(audio);
}

// Uses the referenced object itself, so nothing is instantiated and the canvas is ignored. It
// passes no final clip at all, while the intro and game clips are assigned as in StartPlay.
void StartPlaySA::SetupAudio(engine::GameObject*) {
  _audioController = audioPrefab ? audioPrefab->gameObject() : nullptr;
  if (!_audioController) engine::Log::Warning("StartPlaySA: no audio object; the task plays silently");
  engine::GameObject* audio = _audioController.get();
  TaskSceneHooks::AssignClips(audio, IntroClip(), gameAudio.get(), nullptr);
  TaskSceneHooks::OnInstantiate(audio);
  TaskSceneHooks::StartIntroAudioClip(audio);
}

// English has no clips of its own and plays the Uzbek ones.
engine::AudioClip* StartPlay::IntroClip() const { return ClipFor(introAudioRu, introAudioUz, introAudioEn); }
// Follows the same locale rule as IntroClip, including null for Russian without a clip.
engine::AudioClip* StartPlay::FinalClip() const { return ClipFor(finalAudioRu, finalAudioUz, finalAudioEn); }

void StartPlay::OnStartPressed() { StartAsync().Forget(); }

engine::Task<void> StartPlay::StartAsync() { return RunStart(engine::Ref<StartPlay>(this)); }

// Both references are overwritten on each run; an object that is not found leaves its reference
// null.
void StartPlay::SetupComponents() {
  engine::GameObject* outro = engine::GameObject::Find("Outro");
  engine::GameObject* panel = engine::GameObject::Find("Intro Panel");
  finalScene = outro ? outro->transform() : nullptr;
  intro = panel ? panel->transform() : nullptr;
}

void StartPlay::Reflect(engine::Reflector<StartPlay>& r) {
  r.Field("audioPrefab", &StartPlay::audioPrefab);
  r.Field("finalAudioRu", &StartPlay::finalAudioRu);
  r.Field("finalAudioUz", &StartPlay::finalAudioUz);
  r.Field("gameAudio", &StartPlay::gameAudio);
  r.Field("introAudioRu", &StartPlay::introAudioRu);
  r.Field("introAudioUz", &StartPlay::introAudioUz);
  r.Field("finalAudioEn", &StartPlay::finalAudioEn);
  r.Field("introAudioEn", &StartPlay::introAudioEn);
  r.Field("finalScene", &StartPlay::finalScene);
  r.Field("replayButton", &StartPlay::replayButton);
  r.Field("intro", &StartPlay::intro);
  r.Field("gamePrefab", &StartPlay::gamePrefab);
  r.Field("checkButton", &StartPlay::checkButton);
  r.Method("OnStartPressed", &StartPlay::OnStartPressed);
  r.Method("SetupComponents", &StartPlay::SetupComponents);
}

}  // namespace frameworks::tasks
