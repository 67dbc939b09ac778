#pragma once
// The mini-game's camera: registered for the screen-to-world conversions of the stage input
// code, and asked for the edges of the view by the slide animations.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"

namespace frameworks::stages {

class MiniGameCamera : public engine::Behaviour {
  KL_COMPONENT(MiniGameCamera, engine::Behaviour)

 public:
  static engine::Ref<MiniGameCamera>& Current();
  // The camera on the registered camera object.
  static engine::Ref<engine::Camera>& Camera();

  void Awake() override;

  engine::Vector3 position() const;
  // The world rectangle the camera sees (z 0), recomputed only after the camera moved.
  const engine::Bounds& bounds();
  engine::Vector3 upperBound();
  engine::Vector3 lowerBound();
  engine::Vector3 rightBound();
  engine::Vector3 leftBound();
  // How many times the view was measured (tests).
  int boundsComputations() const { return computations_; }

  static void Reflect(engine::Reflector<MiniGameCamera>&) {}

 private:
  void CalculateBounds();
  engine::Bounds bounds_{};
  int computations_ = 0;
};

}  // namespace frameworks::stages
