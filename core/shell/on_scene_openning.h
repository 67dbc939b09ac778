#pragma once
// A scene's full-screen cover: starts opaque with the previous load-screen picture (black without
// one) and fades out; fades in again before the scene is left.
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/ui/image.h"

namespace core::shell {

class OnSceneOpenning : public engine::Behaviour {
  KL_COMPONENT(OnSceneOpenning, engine::Behaviour)

 public:
  engine::Ref<engine::Image> image;
  engine::AnimationCurve curve;
  // The picture the next scene's cover starts with; cleared when a cover has faded out.
  static inline engine::Ref<engine::Sprite> imagefromAnotherScen;

  void Start() override;
  engine::Task<void> FadeIn();
  // Covers the scene again before it is left.
  void OnSceneDisable();
  engine::Task<void> FadeOut();
  // Uncovers from wherever the cover stands (a leave that did not happen).
  void CancelSceneDisable();

  float fadeTime() const { return t_; }

  static void Reflect(engine::Reflector<OnSceneOpenning>& r);

 private:
  engine::Task<void> FadeInFrom(float from);
  float t_ = 1;
};

}  // namespace core::shell
