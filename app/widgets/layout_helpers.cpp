/*
 * Adjusts transforms to the screen and to child sizes: one component rescales once on waking, the
 * other recomputes its height every update.
 */
#include "app/widgets/layout_helpers.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/screen.h"

namespace app::widgets {

KL_REGISTER(AspectRatioScaler)
KL_REGISTER(ContentSizeAdjuster)

void AspectRatioScaler::Awake() {
  const int h = engine::Screen::height();
  if (h <= 0) return;
  const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(h);
  engine::Vector3 s = transform()->localScale();
  // Multiplies the existing scale, so a second run would compound it. A 2400x1080 screen gives a
  // factor of 1.25, and 1024x768 gives 0.75.
  s.x *= aspect / kReferenceAspect;
  transform()->setLocalScale(s);
}

void ContentSizeAdjuster::Update() {
  auto* own = dynamic_cast<engine::RectTransform*>(transform());
  if (!own) return;
  float height = kPadding;
  for (const auto& child : gameObject()->children())
    if (auto* rt = dynamic_cast<engine::RectTransform*>(child->transform())) height += std::trunc(rt->rect().height);
  own->sizeDelta = {own->sizeDelta.x, height};
}

}  // namespace app::widgets
