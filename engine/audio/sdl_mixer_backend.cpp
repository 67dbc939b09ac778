/*
 * Plays clips through SDL_mixer. The first Load opens the device; each clip's file is decoded into
 * a chunk cached by clip address. Start plays that chunk, or a view into it after a seek, on a
 * free channel and returns a new voice number. Later calls look the channel up by voice, so a
 * voice whose channel has since been reused is not found and the call does nothing.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/content/assets.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
// Adding 0.5 rounds to nearest: with a maximum of 128, 0.7 gives 89.6 and so 90.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

SdlMixerBackend::SdlMixerBackend() = default;

SdlMixerBackend::~SdlMixerBackend() {
  if (state_ != State::Open) return;
  Mix_HaltChannel(-1);  // before freeing what the channels play
  for (size_t i = 0; i < channels_.size(); ++i) Release(static_cast<int>(i));
  for (auto& [p, d] : decoded_) Mix_FreeChunk(d.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::EnsureOpen() {
  // The device is tried once; after a failure each later call returns false without another
  // attempt.
  if (state_ != State::Closed) return state_ == State::Open;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warningf("Audio: no audio device ({}); sound is off", SDL_GetError());
    state_ = State::Failed;
    return false;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  int freq = 0, chans = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &chans);
  frequency_ = freq > 0 ? freq : 44100;
  // Bytes for one sample on all channels: 16-bit stereo gives 2 * 2 = 4. The lower bounds of 1
  // keep the length division in Load from dividing by zero.
  frameBytes_ = std::max(1, chans) * std::max(1, int(SDL_AUDIO_BITSIZE(format)) / 8);
  channels_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), Channel{});
  state_ = State::Open;
  return true;
}

Mix_Chunk* SdlMixerBackend::ChunkFor(AudioClip& clip) {
  auto it = decoded_.find(&clip);
  if (it == decoded_.end()) return nullptr;
  if (it->second.clip.get() != &clip) {  // the clip died and its address was reused
    Mix_FreeChunk(it->second.chunk);
    decoded_.erase(it);
    return nullptr;
  }
  return it->second.chunk;
}

bool SdlMixerBackend::Load(AudioClip& clip, std::string& error) {
  // Without a device the clip still gets a length, so sources keep time while Start returns voice
  // 0.
  if (!EnsureOpen()) return fallback_.Load(clip, error);
  if (ChunkFor(clip)) return true;
  if (clip.file.empty()) return fallback_.Load(clip, error);
  Mix_Chunk* chunk = Mix_LoadWAV(clip.file.c_str());
  if (!chunk) {
    error = Mix_GetError();
    return false;
  }
  decoded_[&clip] = Decoded{Ref<AudioClip>(&clip), chunk};
  // The chunk is already in the device's format, so its bytes give the time: 882000 / (44100 * 4)
  // = 5 s.
  if (clip.length <= 0) clip.length = static_cast<float>(double(chunk->alen) / (double(frequency_) * frameBytes_));
  return true;
}

void SdlMixerBackend::Unload(AudioClip& clip) {
  auto it = decoded_.find(&clip);
  if (it == decoded_.end()) return;
  Mix_Chunk* chunk = it->second.chunk;
  // Channels playing a view into the samples go first; freeing the chunk halts its own.
  for (size_t i = 0; i < channels_.size(); ++i) {
    const Mix_Chunk* part = channels_[i].partial;
    if (part && part->abuf >= chunk->abuf && part->abuf < chunk->abuf + chunk->alen) {
      Mix_HaltChannel(static_cast<int>(i));
      Release(static_cast<int>(i));
    }
  }
  Mix_FreeChunk(chunk);
  decoded_.erase(it);
}

int SdlMixerBackend::ChannelOf(Voice v) const {
  // Idle channels also carry voice 0, so searching for it would match one of them.
  if (v == 0) return -1;
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].voice == v) return static_cast<int>(i);
  return -1;
}

// Call only once the channel no longer plays the view. A sound that ends by itself keeps its voice
// and view until the channel is reused, stopped or cleaned up.
void SdlMixerBackend::Release(int channel) {
  Channel& c = channels_[static_cast<size_t>(channel)];
  if (c.partial) {
    Mix_FreeChunk(c.partial);  // a view: frees the header, not the decoded samples
    c.partial = nullptr;
  }
  c.voice = 0;
}

AudioBackend::Voice SdlMixerBackend::Start(AudioClip& clip, double offsetSeconds, bool loop, float volume) {
  if (state_ != State::Open) return 0;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return 0;
  Mix_Chunk* play = chunk;
  Mix_Chunk* partial = nullptr;
  if (offsetSeconds > 0) {
    // The cast cuts to whole frames before multiplying, so the view never starts in the middle of
    // a sample: 1.5 s at 44100 Hz and 4 bytes is 66150 * 4 = 264600.
    Uint32 skip = static_cast<Uint32>(offsetSeconds * frequency_) * static_cast<Uint32>(frameBytes_);
    if (skip >= chunk->alen) return 0;
    // A loop after a seek restarts from the seek point; the source's clock stays right.
    partial = Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip);
    if (!partial) return 0;
    play = partial;
  }
  // The first -1 asks for any free channel, and the call fails when all are busy; as a loop count,
  // -1 repeats without end and 0 plays once.
  int ch = Mix_PlayChannel(-1, play, loop ? -1 : 0);
  if (ch < 0 || ch >= static_cast<int>(channels_.size())) {
    if (partial) Mix_FreeChunk(partial);
    return 0;
  }
  Release(ch);  // what finished on this channel before; it no longer plays there
  channels_[static_cast<size_t>(ch)] = Channel{++next_, partial};
  // A channel keeps the volume of its previous sound, so it is set on each start.
  Mix_Volume(ch, MixVolume(volume));
  return next_;
}

void SdlMixerBackend::Stop(Voice v) {
  int ch = ChannelOf(v);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  Release(ch);
}

void SdlMixerBackend::SetPaused(Voice v, bool paused) {
  int ch = ChannelOf(v);
  if (ch < 0) return;
  if (paused)
    Mix_Pause(ch);
  else
    Mix_Resume(ch);
}

void SdlMixerBackend::SetVolume(Voice v, float volume) {
  int ch = ChannelOf(v);
  if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void SdlMixerBackend::PauseAll(bool paused) {
  if (state_ != State::Open) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

}  // namespace engine
