#pragma once
// The audio service: the backend in use, clip loading (each failure logged once) and the frame
// hook that advances every playing source on the engine's unscaled clock.
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

class AudioClip;
class AudioSource;

class AudioSystem {
 public:
  // The headless backend until the desktop host installs another.
  static AudioBackend& backend();
  static void SetBackend(std::unique_ptr<AudioBackend> b);  // nullptr: headless
  static void UseDesktopBackend();                         // SDL_mixer

  // Back to a fresh state: headless backend, listener volume 1, no load failures remembered.
  static void Reset();

  // True when the clip can keep time (a known length); logs a decoding failure once per clip.
  static bool Prepare(AudioClip& clip);
  // Lets go of the clip's decoded samples; the next Prepare decodes it again.
  static void Unload(AudioClip& clip);

  // Used by the sources themselves.
  static void Register(AudioSource* s);
  static void Unregister(AudioSource* s);
};

}  // namespace engine
