#pragma once
// How the task controls reach the audio object of a task scene (its AudioController) and the
// lootbox offer. Each call goes to the AudioController on the object unless a test has put an
// override in its place; an object without the controller stays silent.
#include <functional>

#include "engine/content/assets.h"
#include "engine/core/game_object.h"

namespace frameworks::tasks {

struct TaskSceneHooks {
  // Clips for the intro source, the game loop and the final source; a null `finalClip` keeps
  // the object's own final clip.
  using AssignClipsFn = std::function<void(engine::GameObject* audio, engine::AudioClip* intro, engine::AudioClip* gameSounds,
                                           engine::AudioClip* const* finalClip)>;
  using Call = std::function<void(engine::GameObject* audio)>;

  // Overrides (tests); unset: the AudioController.
  static inline AssignClipsFn assignClips;
  static inline Call onInstantiate;         // placement and clip assignment to the sources
  static inline Call startIntroAudioClip;   // plays the intro clip when one is set
  static inline Call startGameSounds;       // final clip stops, game loop plays looped
  static inline Call startFinalAudio;       // final clip plays, game loop stops (not awaited)
  // Replays the intro clip, only while the game runs. Called with the repeat button's object,
  // below the audio object.
  static inline Call repeatIntroAudioClip;
  static inline std::function<void(engine::GameObject* audio, bool inGame)> setInGame;
  // Unset: AdvertisementController::LoadLootbox.
  static inline std::function<void()> loadLootbox;

  static void AssignClips(engine::GameObject* audio, engine::AudioClip* intro, engine::AudioClip* gameSounds,
                          engine::AudioClip* const* finalClip);
  static void OnInstantiate(engine::GameObject* audio);
  static void StartIntroAudioClip(engine::GameObject* audio);
  static void StartGameSounds(engine::GameObject* audio);
  static void StartFinalAudio(engine::GameObject* audio);
  static void RepeatIntroAudioClip(engine::GameObject* button);
  static void InGame(engine::GameObject* audio, bool value);
  static void OfferLootbox();
  // Tests: every override back to unset.
  static void Reset();
};

}  // namespace frameworks::tasks
