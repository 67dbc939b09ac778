#pragma once
// The load screen's picture: a random one, handed to the next scene's cover, faded in.
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/ui/image.h"

namespace core::shell {

class LoadScreenImage : public engine::Behaviour {
  KL_COMPONENT(LoadScreenImage, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Sprite>> images;
  engine::Ref<engine::Image> image;
  engine::AnimationCurve curve;

  void ChooseRandom();
  engine::Task<void> FadeOut();

  static void Reflect(engine::Reflector<LoadScreenImage>& r);
};

}  // namespace core::shell
