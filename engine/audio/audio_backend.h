#pragma once
// Where sound goes. Playback positions are kept by the audio sources on the engine clock; a
// backend only starts, pauses and stops the voices they ask for, so timing is the same everywhere.
#include <cstdint>
#include <string>

namespace engine {

class AudioClip;

class AudioBackend {
 public:
  using Voice = uint64_t;  // 0: nothing is playing (a silent voice still keeps time)

  virtual ~AudioBackend() = default;
  // Makes the clip playable; fills a zero length from the file. False (with a reason) when the
  // clip cannot be decoded.
  virtual bool Load(AudioClip& clip, std::string& error) = 0;
  virtual Voice Start(AudioClip& clip, double offsetSeconds, bool loop, float volume) = 0;
  virtual void Stop(Voice v) = 0;
  virtual void SetPaused(Voice v, bool paused) = 0;
  virtual void SetVolume(Voice v, float volume) = 0;
  virtual void PauseAll(bool paused) = 0;
  // Frees what Load decoded for the clip, stopping whatever still plays it; a later Load decodes
  // it again.
  virtual void Unload(AudioClip& clip) { (void)clip; }
};

}  // namespace engine
