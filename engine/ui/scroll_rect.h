#pragma once
// A viewport over larger content; the normalised position is 0 at the left/bottom, 1 at the right/top.
// A drag over it moves the content with the pointer and the mouse wheel scrolls it, both on its
// scrolling axes and never past the content's ends.
#include "engine/core/event.h"
#include "engine/core/rect_transform.h"
#include "engine/events/event_handlers.h"
#include "engine/ui/scrollbar.h"

namespace engine {

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IScrollHandler {
  KL_COMPONENT(ScrollRect, Behaviour)

 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this object's rect when unset
  bool horizontal = true;
  bool vertical = true;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  Event<Vector2> onValueChanged;
  float scrollSensitivity = 1;  // view units per step of the mouse wheel

  Vector2 normalizedPosition() const;
  void setNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void setHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setVerticalNormalizedPosition(float v) { SetAxis(1, v); }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;  // keeps the content within its ends and the scrollbars in step
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnScroll(const PointerEventData& e, Vector2 scrollDelta) override;
  // Moves the content by a distance in the view's units on the scrolling axes, stopping at its ends.
  void ScrollBy(Vector2 viewDelta);

  static void Reflect(Reflector<ScrollRect>& r);

 private:
  RectTransform* view() const;
  // Content and view extents on an axis, in the view's local space.
  bool Extents(int axis, float& cmin, float& csize, float& vmin, float& vsize) const;
  void SetAxis(int axis, float v);
  void DragBy(Vector2 screenDelta);
  void MoveContent(int axis, float delta);  // in the view's units
  // Content that shrank or was moved past its ends comes back within them.
  void KeepInBounds();
  void SyncScrollbars();
  uint64_t hListener_ = 0, vListener_ = 0;
  Ref<Scrollbar> hBound_, vBound_;
};

}  // namespace engine
