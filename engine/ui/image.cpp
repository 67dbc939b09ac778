/*
 * Works out where a sprite sits in its rect and whether a point hits it. drawRect does the aspect
 * fitting, and the hit test maps a screen point through that same rectangle to a texture pixel, so
 * hits follow the fitted area. When the sprite, texture or pixels are not available, the test
 * accepts the point.
 */
#include "engine/ui/image.h"

#include "engine/content/asset_use.h"
#include "engine/content/serialize.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/scene/scene.h"

namespace engine {

KL_REGISTER(Image)

void Image::Reflect(Reflector<Image>& r) {
  r.Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold);
}

Vector2 Image::nativeSize() const {
  Sprite* s = sprite.get();
  if (!s || s->pixelsPerUnit <= 0) return {0, 0};
  // A sprite 200 pixels wide at 50 pixels per unit comes out 400 wide.
  return Vector2(s->rect.width, s->rect.height) * (100.0f / s->pixelsPerUnit);
}

void Image::SetNativeSize() {
  auto* rt = rectTransform();
  if (!rt || !sprite) return;
  Vector2 n = nativeSize();
  // sizeDelta equals the rect's size only when both anchors coincide.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = n;
}

Rect Image::drawRect() const {
  auto* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  Sprite* s = sprite.get();
  if (!preserveAspect || !s || s->rect.width <= 0 || s->rect.height <= 0 || r.width <= 0 || r.height <= 0 ||
      (type != ImageType::Simple && type != ImageType::Filled))
    return r;
  float spriteRatio = s->rect.width / s->rect.height;
  float rectRatio = r.width / r.height;
  if (spriteRatio > rectRatio) {
    float h = r.width / spriteRatio;
    // A 2:1 sprite in a 100x100 rect becomes 100x50, and a pivot y of 0.5 puts half of the spare
    // 50 on either side.
    return {r.x, r.y + (r.height - h) * s->pivot.y, r.width, h};
  }
  float w = r.height * spriteRatio;
  return {r.x + (r.width - w) * s->pivot.x, r.y, w, r.height};
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint) const {
  if (alphaHitTestMinimumThreshold <= 0) return true;
  // Alpha is at most 1, so no pixel could reach this threshold.
  if (alphaHitTestMinimumThreshold > 1) return false;
  Sprite* s = sprite.get();
  auto* rt = rectTransform();
  if (!s || !rt) return true;
  Texture2D* tex = s->texture.get();
  if (!tex) return true;
  if (const Scene* sc = gameObject()->scene()) AssetUse::Mark(tex, sc->GetInstanceID());
  if (tex->pixels.empty() && !tex->Decode()) {
    Log::Errorf("Image '{}': alpha hit test needs readable pixels; testing the rectangle only", name());
    return true;
  }
  // The lookup below assumes four bytes per pixel; a shorter buffer would be read past its end.
  if (tex->width <= 0 || tex->height <= 0 || tex->pixels.size() < size_t(tex->width) * tex->height * 4) return true;
  Vector3 local = rt->InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
  Rect d = drawRect();
  if (d.width <= 0 || d.height <= 0) return false;
  float u = (local.x - d.x) / d.width;
  float v = (local.y - d.y) / d.height;
  // Points in the bands left by aspect fitting miss.
  if (u < 0 || u > 1 || v < 0 || v > 1) return false;
  int px = int(std::floor(s->rect.x + u * s->rect.width));
  int py = int(std::floor(s->rect.y + v * s->rect.height));
  // A u of exactly 1 can land one past the last column: 64 becomes 63 in a texture 64 wide.
  px = std::clamp(px, 0, tex->width - 1);
  py = std::clamp(py, 0, tex->height - 1);
  float a = tex->pixels[(size_t(py) * tex->width + px) * 4 + 3] / 255.0f;
  return a >= alphaHitTestMinimumThreshold;
}

}  // namespace engine
