#pragma once
// The desktop's sound through SDL_mixer (OGG, WAV, MP3). The device opens on first use; without
// one, the backend logs one warning and stays silent, keeping time like the headless backend.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/core/object.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend : public AudioBackend {
 public:
  SdlMixerBackend();
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  bool Load(AudioClip& clip, std::string& error) override;
  Voice Start(AudioClip& clip, double offsetSeconds, bool loop, float volume) override;
  void Stop(Voice v) override;
  void SetPaused(Voice v, bool paused) override;
  void SetVolume(Voice v, float volume) override;
  void PauseAll(bool paused) override;
  void Unload(AudioClip& clip) override;

  bool deviceOpen() const { return state_ == State::Open; }

 private:
  enum class State { Closed, Open, Failed };
  struct Decoded {
    Ref<AudioClip> clip;  // tells a reused address from the clip it was decoded for
    Mix_Chunk* chunk = nullptr;
  };
  struct Channel {
    Voice voice = 0;
    Mix_Chunk* partial = nullptr;  // a view into a decoded chunk, for starts past the beginning
  };
  bool EnsureOpen();
  Mix_Chunk* ChunkFor(AudioClip& clip);
  int ChannelOf(Voice v) const;
  void Release(int channel);

  State state_ = State::Closed;
  HeadlessAudioBackend fallback_;
  std::map<const AudioClip*, Decoded> decoded_;  // handle-guard: identity key only, dropped when the clip unloads
  std::vector<Channel> channels_;
  Voice next_ = 0;
  int frameBytes_ = 4;
  int frequency_ = 44100;
};

}  // namespace engine
