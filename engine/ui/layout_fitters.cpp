/*
 * Resizes the rect of the fitter's own object when Apply is called. The content fitter asks
 * LayoutUtility for a preferred size on each axis; the aspect fitter derives one side from the
 * other, or both from the parent. Without a RectTransform neither does anything.
 */
#include "engine/ui/layout_fitters.h"

#include "engine/content/serialize.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/layout_utility.h"

namespace engine {

KL_REGISTER(ContentSizeFitter)
KL_REGISTER(AspectRatioFitter)

void ContentSizeFitter::Reflect(Reflector<ContentSizeFitter>& r) {
  r.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void AspectRatioFitter::Reflect(Reflector<AspectRatioFitter>& r) {
  r.Field("aspectMode", &AspectRatioFitter::aspectMode).Field("aspectRatio", &AspectRatioFitter::aspectRatio);
}

void ContentSizeFitter::Apply() {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return;
  if (horizontalFit != FitMode::Unconstrained) rt->SetSizeWithCurrentAnchors(0, LayoutUtility::GetPreferredWidth(rt));
  if (verticalFit != FitMode::Unconstrained) rt->SetSizeWithCurrentAnchors(1, LayoutUtility::GetPreferredHeight(rt));
}

void AspectRatioFitter::Apply() {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt || aspectMode == AspectMode::None) return;
  // Written as a negated test so that NaN is turned away too.
  if (!(aspectRatio > 0)) return;  // a zero or negative ratio has no size to give
  Rect r = rt->rect();
  switch (aspectMode) {
    case AspectMode::WidthControlsHeight: rt->SetSizeWithCurrentAnchors(1, r.width / aspectRatio); break;
    case AspectMode::HeightControlsWidth: rt->SetSizeWithCurrentAnchors(0, r.height * aspectRatio); break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      Vector2 p = rt->ParentSize();
      // True when the height is the side to keep. In a 200 by 100 parent with ratio 1, the full
      // height gives a width of 100, which is less than 200: FitInParent takes 100 by 100,
      // EnvelopeParent takes 200 by 200.
      bool widthFromHeight = (p.y * aspectRatio < p.x) == (aspectMode == AspectMode::FitInParent);
      Vector2 s = widthFromHeight ? Vector2(p.y * aspectRatio, p.y) : Vector2(p.x, p.x / aspectRatio);
      rt->anchorMin = {0, 0};
      rt->anchorMax = {1, 1};
      rt->anchoredPosition = {0, 0};
      // With the anchors stretched over the parent, sizeDelta is the difference from the parent's
      // size: 100 by 100 in 200 by 100 gives (-100, 0).
      rt->sizeDelta = s - p;
      rt->hasChanged = true;
      break;
    }
    case AspectMode::None: break;
  }
}

}  // namespace engine
