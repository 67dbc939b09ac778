#pragma once
// A viewport over larger content; the normalised position is 0 at the left/bottom, 1 at the right/top.
#include "engine/core/event.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/scrollbar.h"

namespace engine {

class ScrollRect : public Behaviour {
  KL_COMPONENT(ScrollRect, Behaviour)

 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this object's rect when unset
  bool horizontal = true;
  bool vertical = true;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  Event<Vector2> onValueChanged;

  Vector2 normalizedPosition() const;
  void setNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void setHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setVerticalNormalizedPosition(float v) { SetAxis(1, v); }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;  // keeps the scrollbars' values and sizes in step

  static void Reflect(Reflector<ScrollRect>& r);

 private:
  RectTransform* view() const;
  // Content and view extents on an axis, in the view's local space.
  bool Extents(int axis, float& cmin, float& csize, float& vmin, float& vsize) const;
  void SetAxis(int axis, float v);
  void SyncScrollbars();
  uint64_t hListener_ = 0, vListener_ = 0;
  Ref<Scrollbar> hBound_, vBound_;
};

}  // namespace engine
