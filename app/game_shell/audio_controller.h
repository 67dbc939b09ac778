#pragma once
// The game audio object: the final speech on its own object, the intro on child 0 and the
// looping music on child 1.
#include "engine/async/task.h"
#include "engine/audio/audio_source.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::game_shell {

class AudioController : public engine::Behaviour {
  KL_COMPONENT(AudioController, engine::Behaviour)

 public:
  bool inGame = false;  // set by whoever starts the game music; never cleared
  engine::Ref<engine::AudioClip> introAudio;
  engine::Ref<engine::AudioClip> gameSounds;
  engine::Ref<engine::AudioClip> finalAudio;

  // Places the object and gives the three sources their clips; once, after the clips are set.
  void OnInstantiate();
  void StartIntroAudioClip();
  void RepeatIntroAudioClip();
  void StartGameSounds();
  void MuteUnmuteGameSounds();
  // Plays the final speech, stops the music, completes after the clip's length in game time.
  engine::Task<void> StartFinalAudio();

  // The x of the object for a screen: its right side, whatever the aspect.
  static float PositionX(int screenWidth, int screenHeight);

  engine::AudioSource* introSource() const { return audioSourceIntro_.get(); }
  engine::AudioSource* gameSource() const { return audioSourceGame_.get(); }
  engine::AudioSource* finalSource() const { return audioSourceFinal_.get(); }

  static void Reflect(engine::Reflector<AudioController>& r);

 private:
  engine::Ref<engine::AudioSource> audioSourceIntro_;
  engine::Ref<engine::AudioSource> audioSourceGame_;
  engine::Ref<engine::AudioSource> audioSourceFinal_;
};

}  // namespace app::game_shell
