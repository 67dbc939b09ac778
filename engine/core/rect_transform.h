#pragma once
// UI placement: anchors in the parent's rectangle, a pivot and a size.
#include <functional>
#include <vector>

#include "engine/core/transform.h"

namespace engine {

class RectTransform : public Transform {
  KL_COMPONENT(RectTransform, Transform)

 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // The rectangle in local space (relative to the pivot).
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  void SetSizeWithCurrentAnchors(int axis, float size);  // axis 0 horizontal, 1 vertical

  Vector3 localPosition() const override;
  void setLocalPosition(const Vector3& p) override;

  Vector2 offsetMin() const;
  Vector2 offsetMax() const;

  // Parent rectangle size; roots without a rect parent use their own sizeDelta.
  Vector2 ParentSize() const;
  // World-space corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;

  static void Reflect(Reflector<RectTransform>& r);

 private:
  Vector2 AnchorReference() const;
};

}  // namespace engine
