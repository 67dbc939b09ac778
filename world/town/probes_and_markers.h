#pragma once
// The town's small probes and markers: a button shown while an object is off-screen, a copy of
// whether a sound plays, a size probe, and components placed with no behaviour of their own.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/render/renderer.h"

namespace world::town {

// Shows the button tagged "CentBut" while its renderer is seen by no camera, hides it while seen.
class VisabilityObj : public engine::Behaviour {
  KL_COMPONENT(VisabilityObj, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> button;
  engine::Ref<engine::Renderer> RenderBuffer;
  void Awake() override;
  void Start() override;
  void Update() override;
  static void Reflect(engine::Reflector<VisabilityObj>&) {}
};

class Babah : public engine::Behaviour {
  KL_COMPONENT(Babah, engine::Behaviour)

 public:
  bool isPlaying = false;
  void Update() override;
  static void Reflect(engine::Reflector<Babah>& r);
};

// Logs the size of its object's drawn shape once `calculate` is set.
class Sizer : public engine::Behaviour {
  KL_COMPONENT(Sizer, engine::Behaviour)

 public:
  engine::Ref<engine::Renderer> Mesh;
  bool calculate = false;
  void Awake() override;
  void Update() override;
  static void Reflect(engine::Reflector<Sizer>& r);
};

class PowerBank : public engine::Behaviour {
  KL_COMPONENT(PowerBank, engine::Behaviour)

 public:
  static void Reflect(engine::Reflector<PowerBank>&) {}
};

class SeasonController : public engine::Behaviour {
  KL_COMPONENT(SeasonController, engine::Behaviour)

 public:
  static void Reflect(engine::Reflector<SeasonController>&) {}
};

// Holds its list only: it changes none of the objects.
class ObjectEnabler : public engine::Behaviour {
  KL_COMPONENT(ObjectEnabler, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::GameObject>> gameObjects;
  static void Reflect(engine::Reflector<ObjectEnabler>& r);
};

}  // namespace world::town
