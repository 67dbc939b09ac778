/*
 * Awake looks up an audio source on the object or its children, and PlayAudio sends the reflected
 * clip through it, or logs a warning when none was found.
 */
#include "core/shell/audio_play_event.h"

#include "engine/core/log.h"

namespace core::shell {

KL_REGISTER(AudioPlayEvent)

void AudioPlayEvent::Awake() { audio = GetComponentInChildren<engine::AudioSource>(true); }

void AudioPlayEvent::PlayAudio() {
  if (!audio) {
    engine::Log::Warningf("AudioPlayEvent on '{}' has no audio source", name());
    return;
  }
  audio->PlayOneShot(clip);
}

void AudioPlayEvent::Reflect(engine::Reflector<AudioPlayEvent>& r) {
  r.Field("clip", &AudioPlayEvent::clip);
  r.Method("PlayAudio", &AudioPlayEvent::PlayAudio);
}

}  // namespace core::shell
