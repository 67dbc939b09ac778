/*
 * Runs two independent sound controllers. The first starts a random looping tune, then looks for
 * the mini-game's intro and either loads its clip for the intro button or hides that button; its
 * toggles afterwards switch on two flags that record what the buttons last asked for. The second
 * finds the audio source on its own object when it wakes and at once plays the clip of the current
 * language.
 */
#include "frameworks/stages/stage_audio.h"

#include "core/localization/localization.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "frameworks/stages/mini_game_controller.h"
#include "frameworks/stages/mini_game_intro.h"

namespace frameworks::stages {

KL_REGISTER(MiniGameAudioController)
KL_REGISTER(MiniGameLevelAudioController)

void MiniGameAudioController::Start() {
  engine::AudioSource* background = backgroundAudioSource.get();
  // Returning here also skips the intro setup below, so the intro button and its source stay as
  // authored, and backgroundAudioPlaying stays false.
  if (audioClips.empty() || !background) {
    engine::Log::Error("MiniGameAudioController on \"" + name() + "\": no background tunes or no source");
    return;
  }
  background->loop = true;
  // Range leaves out its upper end, so three clips give an index from 0 to 2.
  background->clip = audioClips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(audioClips.size())))];
  background->Play();
  backgroundAudioPlaying = true;

  // The intro is searched for below the controller's object, not below this one, so this component
  // has to sit under a MiniGameController for the intro to be found.
  auto* controller = GetComponentInParent<MiniGameController>(true);
  MiniGameIntro* intro = controller ? controller->gameObject()->GetComponentInChildren<MiniGameIntro>(true) : nullptr;
  if (!intro || !intro->localizedIntroAudio) {
    if (engine::GameObject* button = gameObject()->FindChild("Intro Audio Button")) button->SetActive(false);
    return;
  }
  // The clip is chosen once, for the locale in use at Start; this class does not change it when
  // the language changes later.
  if (engine::AudioSource* source = introAudioSource.get())
    source->clip = intro->localizedIntroAudio->GetCurrentLocaleValue();
}

void MiniGameAudioController::ToggleBackgroundAudio() {
  if (engine::AudioSource* background = backgroundAudioSource.get()) {
    if (backgroundAudioPlaying)
      background->Pause();
    else
      background->UnPause();
  }
  // Flips even when there is no source, so the flag tells what was requested and not what is
  // heard.
  backgroundAudioPlaying = !backgroundAudioPlaying;
}

void MiniGameAudioController::ToggleIntroAudio() {
  if (engine::AudioSource* source = introAudioSource.get()) {
    if (introAudioPlaying)
      source->Stop();
    else
      source->Play();
  }
  // After a clip has run out by itself the flag is still true, so the next press calls Stop and
  // the one after it calls Play.
  introAudioPlaying = !introAudioPlaying;
}

void MiniGameLevelAudioController::Awake() {
  miniGameLevelAudioSource = GetComponent<engine::AudioSource>();
  if (!miniGameLevelAudioSource) {
    engine::Log::Error("Отсутствует компонент источника звука!");
    return;
  }
  // The source must be stored before this call, since PlayLevelIntro returns silently without one.
  PlayLevelIntro();
}

void MiniGameLevelAudioController::PlayLevelIntro() {
  engine::AudioSource* source = miniGameLevelAudioSource.get();
  if (!source) return;
  using core::localization::Locale;
  switch (core::localization::Localization::Instance().currentLocale) {
    case Locale::Ru: source->clip = ru; break;
    case Locale::Uz: source->clip = uz; break;
    case Locale::En: source->clip = en; break;
    // Leaves before Play, so an unknown language does not replay the clip set earlier.
    default: engine::Log::Error("MiniGameLevelAudioController: unknown language"); return;
  }
  source->Play();
}

void MiniGameAudioController::Reflect(engine::Reflector<MiniGameAudioController>& r) {
  r.Field("backgroundAudioSource", &MiniGameAudioController::backgroundAudioSource)
      .Field("introAudioSource", &MiniGameAudioController::introAudioSource)
      .Field("audioClips", &MiniGameAudioController::audioClips)
      .Method("ToggleBackgroundAudio", &MiniGameAudioController::ToggleBackgroundAudio)
      .Method("ToggleIntroAudio", &MiniGameAudioController::ToggleIntroAudio);
}

void MiniGameLevelAudioController::Reflect(engine::Reflector<MiniGameLevelAudioController>& r) {
  r.Field("ru", &MiniGameLevelAudioController::ru)
      .Field("uz", &MiniGameLevelAudioController::uz)
      .Field("en", &MiniGameLevelAudioController::en);
}

}  // namespace frameworks::stages
