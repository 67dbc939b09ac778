#pragma once
// Small layout helpers: a horizontal stretch for screens wider than 16:9, and a height that
// follows the children's.
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::widgets {

class AspectRatioScaler : public engine::Behaviour {
  KL_COMPONENT(AspectRatioScaler, engine::Behaviour)

 public:
  static constexpr float kReferenceAspect = 1.7777778f;
  void Awake() override;
  static void Reflect(engine::Reflector<AspectRatioScaler>&) {}
};

// Height = the direct children's heights (each truncated) + 120; the width stays.
class ContentSizeAdjuster : public engine::Behaviour {
  KL_COMPONENT(ContentSizeAdjuster, engine::Behaviour)

 public:
  static constexpr float kPadding = 120;
  void Update() override;
  static void Reflect(engine::Reflector<ContentSizeAdjuster>&) {}
};

}  // namespace app::widgets
