/*
 * Contains a timed sprite cycler and a component that switches an animator by visibility. The
 * cycler gathers frame time in Update and calls Show on each step; the other tests its renderer
 * against the enabled cameras in LateUpdate.
 */
#include "app/widgets/sprite_animation.h"

#include "engine/core/enabled_registry.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"

namespace app::widgets {

KL_REGISTER(AnimateSprite)
KL_REGISTER(AnimVisible)

void AnimateSprite::Start() {
  renderer_ = GetComponent<engine::SpriteRenderer>();
  frame_ = 0;
  Show();
}

void AnimateSprite::Show() {
  engine::SpriteRenderer* r = renderer_.get();
  if (!r) return;
  r->sprite = vSpriteList.empty() ? engine::Ref<engine::Sprite>() : vSpriteList[static_cast<size_t>(frame_)];
}

void AnimateSprite::Update() {
  if (vSpriteList.empty()) return;
  elapsed_ += static_cast<float>(engine::Time::deltaTime());
  if (elapsed_ < kFrameTime) return;
  // The surplus is dropped, so at most one sprite advances per update: with 0.1 s frames the step
  // comes at 0.2 s, not 0.15 s.
  elapsed_ = 0;
  // Wrapping by the current size keeps the index valid for Show even if the list has shrunk.
  frame_ = (frame_ + 1) % static_cast<int>(vSpriteList.size());
  Show();
}

void AnimVisible::Awake() {
  animator_ = GetComponentInParent<engine::Animator>();
  renderer_ = GetComponent<engine::Renderer>();
}

bool AnimVisible::IsVisible(const engine::Renderer& r) {
  if (!r.isActiveAndEnabled() || !r.HasContent()) return false;
  engine::Bounds b = r.bounds();
  for (engine::Camera* cam : engine::EnabledRegistry<engine::Camera>::InHierarchyOrder()) {
    engine::Vector3 lo = cam->WorldToViewportPoint(b.min()), hi = cam->WorldToViewportPoint(b.max());
    // Projection may swap the two corners, so they are sorted before the overlap test with the 0
    // to 1 viewport. A span from -0.2 to 0.1 overlaps; 1.1 to 1.3 does not.
    float x0 = std::min(lo.x, hi.x), x1 = std::max(lo.x, hi.x), y0 = std::min(lo.y, hi.y), y1 = std::max(lo.y, hi.y);
    if (x1 >= 0 && x0 <= 1 && y1 >= 0 && y0 <= 1) return true;
  }
  return false;
}

void AnimVisible::LateUpdate() {
  engine::Animator* a = animator_.get();
  engine::Renderer* r = renderer_.get();
  if (!a || !r) return;
  bool visible = IsVisible(*r);
  if (a->enabled() != visible) a->setEnabled(visible);
}

void AnimateSprite::Reflect(engine::Reflector<AnimateSprite>& r) {
  r.Field("vSpriteList", &AnimateSprite::vSpriteList);
}

}  // namespace app::widgets
