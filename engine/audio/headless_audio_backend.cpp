/*
 * Finds a clip's length without decoding sound: a length already set is kept and no file is read,
 * otherwise the WAV header supplies length, frequency and channels.
 */
#include "engine/audio/headless_audio_backend.h"

#include "engine/audio/wav_info.h"
#include "engine/content/assets.h"

namespace engine {

bool HeadlessAudioBackend::Load(AudioClip& clip, std::string& error) {
  if (clip.length > 0) return true;
  if (clip.file.empty()) {
    error = "the clip has no file and no length";
    return false;
  }
  auto info = ReadWavInfo(clip.file, error);
  if (!info) return false;
  clip.length = static_cast<float>(info->length);
  clip.frequency = info->frequency;
  clip.channels = info->channels;
  return true;
}

}  // namespace engine
