#pragma once
// The last stage of a mini-game: closing words, the robot picture, and the restart button
// (MiniGameRestartButton) that plays the whole mini-game again from a fresh copy.
#include "core/localization/localized_audio.h"
#include "engine/async/task.h"
#include "engine/audio/audio_source.h"
#include "frameworks/stages/mini_game_stage.h"

namespace frameworks::stages {

class MiniGameOutro : public MiniGameStage {
  KL_COMPONENT(MiniGameOutro, MiniGameStage)

 public:
  engine::Ref<core::localization::LocalizedAudio> localizedAudio;

  void Start() override;
  // Started without waiting. One restart at a time: a press while one runs does nothing.
  void RestartMiniGame();
  bool restarting() const { return restarting_; }
  // Replays the start animations (for previewing in the editor).
  void PreviewStartAnimation() { BeginStartAnimation(); }

  static void Reflect(engine::Reflector<MiniGameOutro>& r);

 private:
  engine::Task<void> Restart();
  engine::Ref<engine::AudioSource> audioSource;
  bool restarting_ = false;
};

// On the outro's restart button: its press restarts through the outro above it at that moment.
class MiniGameRestartButton : public engine::Behaviour {
  KL_COMPONENT(MiniGameRestartButton, engine::Behaviour)

 public:
  void Awake() override;
  static void Reflect(engine::Reflector<MiniGameRestartButton>&) {}
};

}  // namespace frameworks::stages
