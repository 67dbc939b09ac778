#pragma once
// Per-object draw state kept apart from a graphic's colour: fades change this alpha only.
#include "engine/core/component.h"

namespace engine {

class CanvasRenderer : public Component {
  KL_COMPONENT(CanvasRenderer, Component)

 public:
  float GetAlpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }
  bool cull = false;

 private:
  float alpha_ = 1;
};

}  // namespace engine
