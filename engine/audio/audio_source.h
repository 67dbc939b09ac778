#pragma once
// A sound on an object: one main clip (play, pause, loop, seek) plus any number of overlapping
// one-shots. Its clock is the engine's unscaled frame time, so isPlaying is deterministic.
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class AudioSource : public Behaviour {
  KL_COMPONENT(AudioSource, Behaviour)

 public:
  Ref<AudioClip> clip;
  bool playOnAwake = true;
  bool loop = false;
  bool mute = false;
  float volume = 1;

  AudioSource();
  ~AudioSource() override;

  void Play();     // from the start
  void Stop();     // the main clip and every one-shot
  void Pause();    // keeps the position
  void UnPause();
  void PlayOneShot(const Ref<AudioClip>& c, float volumeScale = 1);

  // The main clip or a one-shot is sounding (false while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  double time() const { return position_; }
  void setTime(double seconds);

  // A temporary object at `position` that plays the clip once and is destroyed after it.
  static void PlayClipAtPoint(const Ref<AudioClip>& c, Vector3 position, float volume = 1);

  static void Reflect(Reflector<AudioSource>& r);

  void OnEnable() override;
  void OnDisable() override;

  // Called by the audio service once per frame.
  void Advance(double dt);
  void ApplyPause(bool appPaused);

 private:
  struct OneShot {
    Ref<AudioClip> clip;
    double position = 0;
    float scale = 1;
    AudioBackend::Voice voice = 0;
    float sentVolume = -1;
  };
  float EffectiveVolume(float scale) const;
  void StopMain();
  void RestartMainVoice();

  bool playing_ = false;
  bool paused_ = false;
  double position_ = 0;
  Ref<AudioClip> mainClip_;  // the clip the main voice was started with
  AudioBackend::Voice voice_ = 0;
  float sentVolume_ = -1;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
