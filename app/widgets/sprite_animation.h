#pragma once
// Sprite helpers: a flip-book of sprites at a fixed frame time, and an animator that only runs
// while its renderer is in view of a camera.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace app::widgets {

class AnimateSprite : public engine::Behaviour {
  KL_COMPONENT(AnimateSprite, engine::Behaviour)

 public:
  static constexpr float kFrameTime = 0.15f;
  std::vector<engine::Ref<engine::Sprite>> vSpriteList;

  void Start() override;
  void Update() override;
  int frame() const { return frame_; }

  static void Reflect(engine::Reflector<AnimateSprite>& r);

 private:
  void Show();
  engine::Ref<engine::SpriteRenderer> renderer_;
  float elapsed_ = 0;
  int frame_ = 0;
};

class AnimVisible : public engine::Behaviour {
  KL_COMPONENT(AnimVisible, engine::Behaviour)

 public:
  void Awake() override;
  void LateUpdate() override;
  // In view of any enabled camera (the renderer's bounds overlap its viewport).
  static bool IsVisible(const engine::Renderer& r);

  static void Reflect(engine::Reflector<AnimVisible>&) {}

 private:
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::Renderer> renderer_;
};

}  // namespace app::widgets
