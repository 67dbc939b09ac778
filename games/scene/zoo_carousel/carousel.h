#pragma once
// The carousel: its cages ride on holders; a spin is one full clockwise turn in six seconds with
// the cages kept upright, then a short rest.
#include <vector>

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "games/scene/zoo_carousel/animal.h"

namespace games::scene::zoo_carousel {

class Carousel : public engine::Behaviour {
  KL_COMPONENT(Carousel, engine::Behaviour)

 public:
  std::vector<engine::Ref<Animal>> Placeholders;
  engine::AnimationCurve animCurve;

  void Start() override { animCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1); }
  engine::Task<void> Spin();
  const std::vector<engine::Ref<Animal>>& GetPlaceholders() const { return Placeholders; }

  static void Reflect(engine::Reflector<Carousel>& r);
};

}  // namespace games::scene::zoo_carousel
