#pragma once
// Rounds the corners of the Image on the same object when it is drawn: one radius for all four
// corners, or one per corner (top-left, top-right, bottom-right, bottom-left), in canvas units.
// A radius larger than half the shorter side is clamped to it.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RoundedCorners : public Behaviour {
  KL_COMPONENT(RoundedCorners, Behaviour)

 public:
  float radius = 0;
  // The radii to draw with, in the order above.
  virtual Vector4 Radii() const { return {radius, radius, radius, radius}; }

  static void Reflect(Reflector<RoundedCorners>& r) { r.Field("radius", &RoundedCorners::radius); }
};

class RoundedCornersFree : public RoundedCorners {
  KL_COMPONENT(RoundedCornersFree, RoundedCorners)

 public:
  Vector4 radii{0, 0, 0, 0};
  Vector4 Radii() const override { return radii; }

  static void Reflect(Reflector<RoundedCornersFree>& r) { r.Field("radii", &RoundedCornersFree::radii); }
};

// The outline of a rectangle with rounded corners, counter-clockwise from the bottom-left arc,
// `segments` steps per corner; corners of radius 0 give their one point.
std::vector<Vector2> RoundedRectOutline(const Rect& r, Vector4 radii, int segments = 8);

}  // namespace engine
