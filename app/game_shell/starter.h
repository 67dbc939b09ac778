#pragma once
// The intro panel's start button: places the exit button and the game audio object on its
// canvas, plays the intro speech, and on the first press starts the music and waits for the
// panel's animation to reach "End" before hiding the panel.
#include "app/game_shell/audio_controller.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace app::game_shell {

class Starter : public engine::Behaviour {
  KL_COMPONENT(Starter, engine::Behaviour)

 public:
  static constexpr const char* ExitButtonTemplate = "ToLauncher Button";

  // The audio template; after Awake, the created object.
  engine::Ref<engine::GameObject> audioPrefab;
  engine::Ref<engine::AudioClip> introAudioRu;
  engine::Ref<engine::AudioClip> introAudioUz;
  engine::Ref<engine::AudioClip> finalAudioRu;
  engine::Ref<engine::AudioClip> finalAudioUz;
  engine::Ref<engine::AudioClip> gameAudio;
  engine::Ref<engine::GameObject> intro;

  void Awake() override;

  AudioController* audioController() const { return audioController_.get(); }
  bool pressed() const { return buttonInTask_; }

  static void Reflect(engine::Reflector<Starter>& r);

 private:
  void OnStartPressed();
  bool buttonInTask_ = false;
  engine::Ref<engine::Button> startButton_;
  engine::Ref<AudioController> audioController_;
};

}  // namespace app::game_shell
