/*
 * Sets up a lesson's intro and starts the game on the first press. Awake creates the exit button
 * and the audio object under the canvas, picks the speech clips by language and plays the intro.
 * The press starts the music, then a coroutine watches the panel's animator and hides the panel
 * when the end state is reached.
 */
#include "app/game_shell/starter.h"

#include "engine/core/while_alive.h"
#include "core/localization/localization.h"
#include "engine/animation/animator.h"
#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"

namespace app::game_shell {

KL_REGISTER(Starter)

void Starter::Awake() {
  engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
  engine::GameObject* parent = canvas ? canvas->gameObject() : nullptr;
  if (!canvas) engine::Log::Error("Starter: not under a canvas; the shell's objects go to the scene root");

  if (engine::GameObject* exitTemplate = engine::Resources::Load<engine::GameObject>(ExitButtonTemplate))
    engine::Instantiate(exitTemplate, parent, false);
  else
    engine::Log::Error(std::string("Starter: no template \"") + ExitButtonTemplate + "\"");

  startButton_ = GetComponent<engine::Button>();

  if (engine::GameObject* audioTemplate = audioPrefab.get()) {
    engine::GameObject* audio = engine::Instantiate(audioTemplate, parent, false);
    audioPrefab = audio;
    audioController_ = audio ? audio->GetComponent<AudioController>() : nullptr;
    if (AudioController* controller = audioController_.get()) {
      // Any locale other than Ru gets the Uz clips.
      const bool russian = core::localization::Localization::Instance().currentLocale == core::localization::Locale::Ru;
      controller->finalAudio = russian ? finalAudioRu : finalAudioUz;
      controller->introAudio = russian ? introAudioRu : introAudioUz;
      controller->gameSounds = gameAudio;
      // Must follow the clip assignments, because it copies them into the audio sources, and must
      // precede the intro, which needs its source found.
      controller->OnInstantiate();
      controller->StartIntroAudioClip();
    } else {
      engine::Log::Error("Starter: the audio template has no AudioController");
    }
  }

  if (engine::Button* button = startButton_.get())
    button->onClick.AddListener(engine::WhileAlive(this, &Starter::OnStartPressed));
  else
    engine::Log::Error("Starter: no button on the start object");
}

void Starter::OnStartPressed() {
  // The flag is not cleared again, so only the first press counts.
  if (buttonInTask_) return;
  buttonInTask_ = true;
  if (AudioController* controller = audioController_.get()) {
    controller->StartGameSounds();
    // From here the music button and the repeat of the intro respond.
    controller->inGame = true;
  }
  engine::Animator* animator = GetComponentInParent<engine::Animator>(true);
  if (!animator) return;  // without the intro animation the panel stays
  // The animator may be destroyed during the wait, so the routine holds a reference and looks it
  // up anew each frame. If it is gone, the routine ends without hiding anything.
  engine::Ref<engine::Animator> watched = animator;
  StartRoutine([this, watched]() -> engine::Task<void> {
    while (true) {
      engine::Animator* a = watched.get();
      if (!a) co_return;
      if (a->GetCurrentAnimatorStateInfo(0).IsName("End")) break;
      // Gives the frame back between checks; without this the loop would never let the animation
      // advance.
      co_await engine::NextFrame();
    }
    if (engine::GameObject* panel = intro.get()) panel->SetActive(false);
    // Comes last, since deactivating the routine's own object stops the routine.
    gameObject()->SetActive(false);
  });
}

void Starter::Reflect(engine::Reflector<Starter>& r) {
  r.Field("audioPrefab", &Starter::audioPrefab)
      .Field("introAudioRu", &Starter::introAudioRu)
      .Field("introAudioUz", &Starter::introAudioUz)
      .Field("finalAudioRu", &Starter::finalAudioRu)
      .Field("finalAudioUz", &Starter::finalAudioUz)
      .Field("gameAudio", &Starter::gameAudio)
      .Field("intro", &Starter::intro);
}

}  // namespace app::game_shell
