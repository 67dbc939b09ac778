#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/content/serialize.h"

namespace engine {

KL_REGISTER(ScrollRect)

void ScrollRect::Reflect(Reflector<ScrollRect>& r) {
  r.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

bool ScrollRect::Extents(int axis, float& cmin, float& csize, float& vmin, float& vsize) const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return false;
  Rect cr = c->rect();
  Vector3 lo = v->InverseTransformPoint(c->TransformPoint({cr.x, cr.y, 0}));
  Vector3 hi = v->InverseTransformPoint(c->TransformPoint({cr.x + cr.width, cr.y + cr.height, 0}));
  Rect vr = v->rect();
  cmin = std::min(lo[axis], hi[axis]);
  csize = std::abs(hi[axis] - lo[axis]);
  vmin = axis == 0 ? vr.x : vr.y;
  vsize = axis == 0 ? vr.width : vr.height;
  return true;
}

Vector2 ScrollRect::normalizedPosition() const {
  Vector2 out{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    float cmin, csize, vmin, vsize;
    if (!Extents(axis, cmin, csize, vmin, vsize)) continue;
    // Content no larger than the view: at rest at the start.
    if (csize <= vsize) continue;
    out[axis] = (vmin - cmin) / (csize - vsize);
  }
  return out;
}

void ScrollRect::SetAxis(int axis, float v) {
  float cmin, csize, vmin, vsize;
  if (!Extents(axis, cmin, csize, vmin, vsize)) return;
  float target = vmin - v * (csize - vsize);
  float delta = target - cmin;
  if (delta == 0) return;
  MoveContent(axis, delta);
}

void ScrollRect::MoveContent(int axis, float delta) {
  RectTransform* c = content.get();
  Vector3 p = c->localPosition();
  Vector3 worldDelta = view()->TransformDirection(axis == 0 ? Vector3(delta, 0, 0) : Vector3(0, delta, 0));
  Transform* parent = c->parent();
  Vector3 localDelta = parent ? Vector3(parent->worldToLocalMatrix() * Vector4(worldDelta, 0)) : worldDelta;
  c->setLocalPosition(p + localDelta);
  SyncScrollbars();
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::KeepInBounds() {
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    float cmin, csize, vmin, vsize;
    if (!Extents(axis, cmin, csize, vmin, vsize)) continue;
    // No larger than the view, it rests at its start: the left edge, or the top of a list.
    const float target = csize <= vsize ? (axis == 0 ? vmin : vmin + vsize - csize)
                                        : std::clamp(cmin, vmin - (csize - vsize), vmin);
    if (std::abs(target - cmin) > 1e-3f) MoveContent(axis, target - cmin);
  }
}

void ScrollRect::setNormalizedPosition(Vector2 p) {
  SetAxis(0, p.x);
  SetAxis(1, p.y);
}

void ScrollRect::SyncScrollbars() {
  Vector2 n = normalizedPosition();
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* sb = (axis == 0 ? horizontalScrollbar : verticalScrollbar).get();
    float cmin, csize, vmin, vsize;
    if (!sb || !Extents(axis, cmin, csize, vmin, vsize)) continue;
    sb->setSize(csize > 0 ? std::clamp(vsize / csize, 0.0f, 1.0f) : 1.0f);
    sb->SetValueWithoutNotify(n[axis]);
  }
}

void ScrollRect::OnEnable() {
  if (Scrollbar* h = horizontalScrollbar.get()) {
    hBound_ = h;
    hListener_ = h->onValueChanged.AddListener([this](float v) { if (horizontal) SetAxis(0, v); });  // handle-guard: removed in OnDisable, which runs before destruction
  }
  if (Scrollbar* v = verticalScrollbar.get()) {
    vBound_ = v;
    vListener_ = v->onValueChanged.AddListener([this](float x) { if (vertical) SetAxis(1, x); });  // handle-guard: removed in OnDisable, which runs before destruction
  }
  SyncScrollbars();
}

void ScrollRect::OnDisable() {
  if (Scrollbar* h = hBound_.get()) h->onValueChanged.RemoveListener(hListener_);
  if (Scrollbar* v = vBound_.get()) v->onValueChanged.RemoveListener(vListener_);
  hBound_.reset();
  vBound_.reset();
}

void ScrollRect::LateUpdate() {
  KeepInBounds();
  SyncScrollbars();
}

void ScrollRect::ScrollBy(Vector2 viewDelta) {
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical) || viewDelta[axis] == 0) continue;
    float cmin, csize, vmin, vsize;
    if (!Extents(axis, cmin, csize, vmin, vsize) || csize <= vsize) continue;
    const float moved = std::clamp(cmin + viewDelta[axis], vmin - (csize - vsize), vmin);
    const float v = (vmin - moved) / (csize - vsize);
    SetAxis(axis, v);
    // Whoever follows the bar (a list filled around its position) hears of the move too.
    if (Scrollbar* sb = (axis == 0 ? horizontalScrollbar : verticalScrollbar).get()) sb->onValueChanged.Invoke(sb->value());
  }
}

void ScrollRect::DragBy(Vector2 screenDelta) {
  RectTransform* v = view();
  if (!v) return;
  // The pointer's move in screen pixels, in the view's own units.
  const Vector4 d = v->worldToLocalMatrix() * Vector4(screenDelta.x, screenDelta.y, 0, 0);
  ScrollBy({d.x, d.y});
}

// The drag starts past a threshold: the content first catches up with the pointer's way so far.
void ScrollRect::OnBeginDrag(const PointerEventData& e) { DragBy(e.position - e.pressPosition - e.delta); }

void ScrollRect::OnDrag(const PointerEventData& e) { DragBy(e.delta); }

void ScrollRect::OnScroll(const PointerEventData&, Vector2 scrollDelta) {
  Vector2 d = scrollDelta;
  // A plain wheel turns a list that only scrolls sideways.
  if (horizontal && !vertical && d.x == 0) d = {d.y, 0};
  // Turning the wheel away from you shows what lies above: the content moves down.
  ScrollBy({-d.x * scrollSensitivity, -d.y * scrollSensitivity});
}

}  // namespace engine
