/*
 * Keeps one volume for the whole process, starting at 1, in a function-local static built on first
 * use.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/content/serialize.h"

namespace engine {

namespace {
float& Volume() {
  static float v = 1;
  return v;
}
}  // namespace

float AudioListener::volume() { return Volume(); }
void AudioListener::setVolume(float v) { Volume() = std::clamp(v, 0.0f, 1.0f); }

KL_REGISTER(AudioListener)

}  // namespace engine
