#pragma once
// The ears of the scene; its static volume scales every source.
#include "engine/core/component.h"

namespace engine {

class AudioListener : public Behaviour {
  KL_COMPONENT(AudioListener, Behaviour)

 public:
  static float volume();
  static void setVolume(float v);  // clamped to 0..1
  static void Reflect(Reflector<AudioListener>&) {}
};

}  // namespace engine
