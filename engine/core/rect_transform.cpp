/*
 * Turns anchors, pivot and sizeDelta into a rectangle and a local position, computed from the
 * parent's rectangle on each call. A parent that is not a RectTransform counts as size zero at the
 * origin, so sizeDelta alone gives the size. Setters work backwards to the stored fields and then
 * call Touch.
 */
#include "engine/core/rect_transform.h"

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"

namespace engine {

KL_REGISTER(RectTransform)

void RectTransform::Reflect(Reflector<RectTransform>& r) {
  r.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

Vector2 RectTransform::ParentSize() const {
  auto* p = dynamic_cast<RectTransform*>(parent());
  return p ? p->size() : Vector2(0, 0);
}

Rect RectTransform::rect() const {
  Vector2 ps = ParentSize();
  // With a parent 200 wide, anchors 0 to 1 and sizeDelta -20, the width is 180; a 0.5 pivot puts x
  // at -90.
  Vector2 s = sizeDelta + (anchorMax - anchorMin) * ps;
  return Rect{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
  auto* p = dynamic_cast<RectTransform*>(parent());
  if (!p) return {0, 0};
  Rect pr = p->rect();
  Vector2 amin = pr.min() + anchorMin * pr.size();
  Vector2 amax = pr.min() + anchorMax * pr.size();
  return amin + (amax - amin) * pivot;
}

Vector3 RectTransform::localPosition() const {
  Vector2 p = AnchorReference() + anchoredPosition;
  return {p.x, p.y, localPosition_.z};
}

void RectTransform::setLocalPosition(const Vector3& p) {
  // Inverse of localPosition(): x and y live in anchoredPosition, and only z is read back from
  // localPosition_.
  anchoredPosition = Vector2(p.x, p.y) - AnchorReference();
  localPosition_ = p;
  Touch();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float s) {
  Vector2 ps = ParentSize();
  float anchored = (anchorMax[axis] - anchorMin[axis]) * ps[axis];
  // Solves rect() for sizeDelta: stretched over a 200 wide parent, a width of 150 needs -50.
  sizeDelta[axis] = s - anchored;
  Touch();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1, 1) - pivot); }

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  out[0] = TransformPoint({r.x, r.y, 0});
  out[1] = TransformPoint({r.x, r.y + r.height, 0});
  out[2] = TransformPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = TransformPoint({r.x + r.width, r.y, 0});
}

}  // namespace engine
