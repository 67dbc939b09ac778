#pragma once
// The mini-game's background music with the buttons' pause and intro-replay toggles, and the
// per-language clip a level speaks when its object first becomes active.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace frameworks::stages {

class MiniGameAudioController : public engine::Behaviour {
  KL_COMPONENT(MiniGameAudioController, engine::Behaviour)

 public:
  engine::Ref<engine::AudioSource> backgroundAudioSource;
  engine::Ref<engine::AudioSource> introAudioSource;
  std::vector<engine::Ref<engine::AudioClip>> audioClips;  // at least one

  void Start() override;
  void ToggleBackgroundAudio();
  // The flag follows the presses only, not the clip's own end.
  void ToggleIntroAudio();

  static void Reflect(engine::Reflector<MiniGameAudioController>& r);

 private:
  bool backgroundAudioPlaying = false;
  bool introAudioPlaying = false;
};

class MiniGameLevelAudioController : public engine::Behaviour {
  KL_COMPONENT(MiniGameLevelAudioController, engine::Behaviour)

 public:
  engine::Ref<engine::AudioClip> ru;
  engine::Ref<engine::AudioClip> uz;
  engine::Ref<engine::AudioClip> en;

  void Awake() override;
  // The current language's clip, with no fallback to another language.
  void PlayLevelIntro();

  static void Reflect(engine::Reflector<MiniGameLevelAudioController>& r);

 private:
  engine::Ref<engine::AudioSource> miniGameLevelAudioSource;
};

}  // namespace frameworks::stages
