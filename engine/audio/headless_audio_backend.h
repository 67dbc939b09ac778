#pragma once
// No sound at all: tests and machines without an audio device. Lengths come from the clip's
// metadata or, when it has none, from a WAV header.
#include "engine/audio/audio_backend.h"

namespace engine {

class HeadlessAudioBackend : public AudioBackend {
 public:
  bool Load(AudioClip& clip, std::string& error) override;
  Voice Start(AudioClip&, double, bool, float) override { return ++next_; }
  void Stop(Voice) override {}
  void SetPaused(Voice, bool) override {}
  void SetVolume(Voice, float) override {}
  void PauseAll(bool) override {}

 private:
  Voice next_ = 0;
};

}  // namespace engine
