/*
 * Routes task scene audio requests and the lootbox offer to their real receivers or to test
 * overrides. The audio calls share one order: a null object returns at once, then a set override
 * takes the whole call, and otherwise the AudioController is looked up and used if found. An
 * override therefore never receives a null object.
 */
#include "frameworks/tasks/task_scene_hooks.h"

#include "app/game_shell/audio_controller.h"
#include "core/ads/advertisement_controller.h"

namespace frameworks::tasks {

using app::game_shell::AudioController;

namespace {

AudioController* ControllerOn(engine::GameObject* audio) { return audio ? audio->GetComponent<AudioController>() : nullptr; }

}  // namespace

void TaskSceneHooks::AssignClips(engine::GameObject* audio, engine::AudioClip* intro, engine::AudioClip* gameSounds,
                                 engine::AudioClip* const* finalClip) {
  if (!audio) return;
  if (assignClips) return assignClips(audio, intro, gameSounds, finalClip);
  if (AudioController* c = ControllerOn(audio)) {
    c->introAudio = intro;
    c->gameSounds = gameSounds;
    // The double pointer separates two cases: a null finalClip leaves the controller's clip as it
    // is, while a pointer to a null clip clears it.
    if (finalClip) c->finalAudio = *finalClip;
  }
}

void TaskSceneHooks::OnInstantiate(engine::GameObject* audio) {
  if (!audio) return;
  if (onInstantiate) return onInstantiate(audio);
  if (AudioController* c = ControllerOn(audio)) c->OnInstantiate();
}

void TaskSceneHooks::StartIntroAudioClip(engine::GameObject* audio) {
  if (!audio) return;
  if (startIntroAudioClip) return startIntroAudioClip(audio);
  if (AudioController* c = ControllerOn(audio)) c->StartIntroAudioClip();
}

void TaskSceneHooks::StartGameSounds(engine::GameObject* audio) {
  if (!audio) return;
  if (startGameSounds) return startGameSounds(audio);
  if (AudioController* c = ControllerOn(audio)) c->StartGameSounds();
}

void TaskSceneHooks::StartFinalAudio(engine::GameObject* audio) {
  if (!audio) return;
  if (startFinalAudio) return startFinalAudio(audio);
  // StartFinalAudio returns a task, and Forget lets it run on without the caller waiting.
  if (AudioController* c = ControllerOn(audio)) c->StartFinalAudio().Forget();
}

void TaskSceneHooks::RepeatIntroAudioClip(engine::GameObject* button) {
  if (!button) return;
  if (repeatIntroAudioClip) return repeatIntroAudioClip(button);
  // The search goes up from the button, since the controller sits on an object above it and not on
  // the button itself.
  if (AudioController* c = button->GetComponentInParent<AudioController>(true)) c->RepeatIntroAudioClip();
}

void TaskSceneHooks::InGame(engine::GameObject* audio, bool value) {
  if (!audio) return;
  if (setInGame) return setInGame(audio, value);
  if (AudioController* c = ControllerOn(audio)) c->inGame = value;
}

void TaskSceneHooks::OfferLootbox() {
  if (loadLootbox)
    loadLootbox();
  else
    core::ads::AdvertisementController::LoadLootbox();
}

// The overrides are static and would carry over from one test to the next. A new override needs
// its own line here.
void TaskSceneHooks::Reset() {
  assignClips = nullptr;
  onInstantiate = nullptr;
  startIntroAudioClip = nullptr;
  startGameSounds = nullptr;
  startFinalAudio = nullptr;
  repeatIntroAudioClip = nullptr;
  setInGame = nullptr;
  loadLootbox = nullptr;
}

}  // namespace frameworks::tasks
