#pragma once
// The first stage of a mini-game: shown until the child presses its button, with an optional
// spoken introduction; its button is IntroButton.
#include "core/localization/localized_audio.h"
#include "engine/audio/audio_source.h"
#include "frameworks/stages/mini_game_stage.h"

namespace frameworks::stages {

class MiniGameIntro : public MiniGameStage {
  KL_COMPONENT(MiniGameIntro, MiniGameStage)

 public:
  engine::Ref<core::localization::LocalizedAudio> localizedIntroAudio;  // may be empty

  void Awake() override;
  // Plays the current language's clip of the introduction; nothing when there is none.
  void PlayIntroAudio();
  // Ends the intro stage (result false) and stops its voice.
  void OnIntroEnded();

  static void Reflect(engine::Reflector<MiniGameIntro>& r);

 private:
  engine::Ref<engine::AudioSource> audioSource;
};

// On the intro's button object: its press ends the intro found when it woke.
class IntroButton : public engine::Behaviour {
  KL_COMPONENT(IntroButton, engine::Behaviour)

 public:
  void Awake() override;
  static void Reflect(engine::Reflector<IntroButton>&) {}

 private:
  engine::Ref<MiniGameIntro> miniGameIntro;
};

}  // namespace frameworks::stages
