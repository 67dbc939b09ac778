/*
 * Turns play requests into backend voices and keeps its own clock for them. Starting a sound marks
 * the clip as used by a scene, has AudioSystem prepare it and then asks the backend for a voice.
 * Advance later moves the positions by dt, ends what has run out and sends changed volumes. The
 * backend is never asked whether a sound has ended: the clip's length decides that, even for voice
 * 0.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/content/asset_use.h"
#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {
// The clip's samples stay decoded while a loaded scene plays it.
void UsedBy(AudioClip& clip, const GameObject* g) {
  // Without an object the use counts for the active scene, and under id 0 when there is no scene
  // either.
  const Scene* s = g ? g->scene() : SceneManager::GetActiveScene();
  AssetUse::Mark(&clip, s ? s->GetInstanceID() : 0);
}
}  // namespace

AudioSource::AudioSource() { AudioSystem::Register(this); }

AudioSource::~AudioSource() {
  StopMain();
  for (auto& o : oneShots_) AudioSystem::backend().Stop(o.voice);
  AudioSystem::Unregister(this);
}

void AudioSource::Reflect(Reflector<AudioSource>& r) {
  r.Field("clip", &AudioSource::clip);
  r.Field("playOnAwake", &AudioSource::playOnAwake);
  r.Field("loop", &AudioSource::loop);
  r.Field("mute", &AudioSource::mute);
  r.Field("volume", &AudioSource::volume);
}

float AudioSource::EffectiveVolume(float scale) const {
  if (mute) return 0;
  // Only volume is clamped here: volume 3 with scale 0.5 and a listener at 0.8 gives 1 * 0.5 * 0.8
  // = 0.4.
  return std::clamp(volume, 0.0f, 1.0f) * scale * AudioListener::volume();
}

// Leaves position_ alone; callers that want a rewind set it to 0 themselves.
void AudioSource::StopMain() {
  if (voice_) AudioSystem::backend().Stop(voice_);
  voice_ = 0;
  playing_ = false;
  paused_ = false;
  mainClip_ = nullptr;
}

// A backend voice cannot be moved, so a seek replaces it with a new one started at position_. The
// new voice starts out sounding, hence the pause is applied again.
void AudioSource::RestartMainVoice() {
  auto& b = AudioSystem::backend();
  if (voice_) b.Stop(voice_);
  voice_ = 0;
  if (AudioClip* c = mainClip_.get()) {
    sentVolume_ = EffectiveVolume(1);
    voice_ = b.Start(*c, position_, loop, sentVolume_);
    if (paused_) b.SetPaused(voice_, true);
  }
}

void AudioSource::Play() {
  StopMain();
  position_ = 0;
  AudioClip* c = clip.get();
  if (!c) {
    Log::Warningf("AudioSource on '{}': Play without a clip", gameObject() ? name() : std::string("?"));
    return;
  }
  UsedBy(*c, gameObject());
  // Fails when the clip has no known length; the source then stays stopped at position 0.
  if (!AudioSystem::Prepare(*c)) return;
  mainClip_ = c;
  playing_ = true;
  RestartMainVoice();
}

void AudioSource::Stop() {
  StopMain();
  position_ = 0;
  for (auto& o : oneShots_) AudioSystem::backend().Stop(o.voice);
  oneShots_.clear();
}

// Acts on the main voice alone: one-shots sound on and keep isPlaying true.
void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  AudioSystem::backend().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  AudioSystem::backend().SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& c, float volumeScale) {
  AudioClip* p = c.get();
  if (!p) {
    Log::Warningf("AudioSource on '{}': PlayOneShot without a clip", gameObject() ? name() : std::string("?"));
    return;
  }
  UsedBy(*p, gameObject());
  if (!AudioSystem::Prepare(*p)) return;
  OneShot o;
  o.clip = p;
  o.scale = volumeScale;
  o.sentVolume = EffectiveVolume(volumeScale);
  o.voice = AudioSystem::backend().Start(*p, 0, false, o.sentVolume);
  oneShots_.push_back(std::move(o));
}

bool AudioSource::isPlaying() const { return (playing_ && !paused_) || !oneShots_.empty(); }

void AudioSource::setTime(double seconds) {
  AudioClip* c = mainClip_.get() ? mainClip_.get() : clip.get();
  double len = c ? c->length : 0;
  // With a 3 s clip, 5 becomes 3 and -1 becomes 0; without a clip the result is 0.
  position_ = std::clamp(seconds, 0.0, std::max(0.0, len));
  if (playing_) RestartMainVoice();
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

// Drops the position too, so enabling again starts from the beginning, and only with playOnAwake.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::ApplyPause(bool appPaused) {
  // Resuming everything would also resume what this source paused itself.
  if (!appPaused && paused_) AudioSystem::backend().SetPaused(voice_, true);
}

void AudioSource::Advance(double dt) {
  auto& b = AudioSystem::backend();
  if (playing_) {
    AudioClip* c = mainClip_.get();
    if (!c || clip.get() != c) {
      StopMain();  // the clip was changed or destroyed under it
      position_ = 0;
    } else if (!paused_) {
      position_ += dt;
      double len = c->length;
      if (position_ >= len) {
        if (loop && len > 0) {
          // The backend loops its voice by itself, so only the clock wraps: 3.1 on a 3 s clip
          // becomes 0.1. fmod also copes with a dt longer than the clip, and the len test above
          // keeps it from dividing by zero.
          position_ = std::fmod(position_, len);
        } else {
          StopMain();
          position_ = 0;
        }
      }
    }
  }
  // Tested again because the block above may have just stopped the main voice.
  if (playing_) {
    float v = EffectiveVolume(1);
    if (v != sentVolume_) b.SetVolume(voice_, sentVolume_ = v);
  }
  for (auto& o : oneShots_) {
    o.position += dt;
    AudioClip* c = o.clip.get();
    if (!c || o.position >= c->length) {
      b.Stop(o.voice);
      o.voice = 0;
      // An empty clip marks the entry for erase_if below; erasing here would invalidate the loop's
      // iterators.
      o.clip = nullptr;
      continue;
    }
    float v = EffectiveVolume(o.scale);
    if (v != o.sentVolume) b.SetVolume(o.voice, o.sentVolume = v);
  }
  std::erase_if(oneShots_, [](const OneShot& o) { return !o.clip; });
}

void AudioSource::PlayClipAtPoint(const Ref<AudioClip>& c, Vector3 position, float vol) {
  AudioClip* p = c.get();
  if (!p) {
    Log::Warning("AudioSource.PlayClipAtPoint without a clip");
    return;
  }
  UsedBy(*p, nullptr);
  // Done before the object is created, so an unplayable clip leaves none behind and the length is
  // known for the delayed destruction.
  if (!AudioSystem::Prepare(*p)) return;
  GameObject* g = GameObject::Create("One shot audio");
  g->transform()->setPosition(position);
  auto* s = g->AddComponent<AudioSource>();
  s->playOnAwake = false;
  s->clip = p;
  s->volume = vol;
  s->Play();
  // Game time, like every delayed destruction; a little slack so the last frame still sounds.
  Runtime::Destroy(g, p->length + 0.1);
}

KL_REGISTER(AudioSource)

}  // namespace engine
