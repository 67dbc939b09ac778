/*
 * Turns the frame's mouse and keyboard state into UI events, scene mouse messages, selection
 * changes and text edits. A PreUpdate hook calls Process, which raycasts under the pointer,
 * refreshes the pointer records, then handles hover, the button, scrolling and typed text in that
 * order. For UI hits FindHandler picks the receiving object and Execute delivers to its
 * components; collider hits go through Send. What must last between frames sits in DispatchState.
 * Handlers can destroy objects at almost any step, so targets are held as Refs and checked with
 * Live before use.
 */
#include "engine/events/event_system.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/guarded_call.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/events/event_handlers.h"
#include "engine/events/mouse_messages.h"
#include "engine/events/pointer_raycast.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collider_3d.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {
namespace {

enum class Ev { Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag, Scroll };

// Something whose destruction is merely pending already counts as gone and gets no further events.
bool Live(const Component* c) { return c && !c->IsDestroyed() && !c->pendingDestroy() && c->isActiveAndEnabled(); }
bool Live(const GameObject* g) { return g && !g->IsDestroyed() && !g->pendingDestroy() && g->activeInHierarchy(); }

// Deliver moves these controls itself, so they take drags without implementing a drag interface
// and are exempt from the drag threshold.
bool DragsItself(Component* c) { return dynamic_cast<Slider*>(c) || dynamic_cast<Scrollbar*>(c); }

// Interactability is not tested here: a disabled-looking selectable still takes enter, exit, down
// and up, and so stops the climb in FindHandler. Deliver then decides whether it reacts.
bool Takes(Component* c, Ev ev) {
  bool selectable = dynamic_cast<Selectable*>(c) != nullptr;
  switch (ev) {
    case Ev::Enter: return selectable || dynamic_cast<IPointerEnterHandler*>(c);
    case Ev::Exit: return selectable || dynamic_cast<IPointerExitHandler*>(c);
    case Ev::Down: return selectable || dynamic_cast<IPointerDownHandler*>(c);
    case Ev::Up: return selectable || dynamic_cast<IPointerUpHandler*>(c);
    case Ev::Click:
      return dynamic_cast<Button*>(c) || dynamic_cast<Toggle*>(c) || dynamic_cast<Dropdown*>(c) ||
             dynamic_cast<IPointerClickHandler*>(c);
    case Ev::BeginDrag: return DragsItself(c) || dynamic_cast<IBeginDragHandler*>(c);
    case Ev::Drag: return DragsItself(c) || dynamic_cast<IDragHandler*>(c);
    case Ev::EndDrag: return DragsItself(c) || dynamic_cast<IEndDragHandler*>(c);
    case Ev::Scroll: return dynamic_cast<IScrollHandler*>(c) != nullptr;
  }
  return false;
}

const char* HookName(Ev ev) {
  switch (ev) {
    case Ev::Enter: return "OnPointerEnter";
    case Ev::Exit: return "OnPointerExit";
    case Ev::Down: return "OnPointerDown";
    case Ev::Up: return "OnPointerUp";
    case Ev::Click: return "OnPointerClick";
    case Ev::BeginDrag: return "OnBeginDrag";
    case Ev::Drag: return "OnDrag";
    case Ev::EndDrag: return "OnEndDrag";
    case Ev::Scroll: return "OnScroll";
  }
  return "";
}

// The rect a slider's or scrollbar's handle moves in.
RectTransform* TrackOf(Selectable* s, const Ref<RectTransform>& handle) {
  // Without a handle, or when its parent has no RectTransform, the control's own rect serves as
  // the track.
  if (RectTransform* h = handle.get())
    if (GameObject* p = h->gameObject()->parent())
      if (auto* rt = dynamic_cast<RectTransform*>(p->transform())) return rt;
  return dynamic_cast<RectTransform*>(s->transform());
}

// Where the pointer lies along the track, 0..1 (axis 0 horizontal, 1 vertical).
bool PointerAlong(RectTransform* track, Vector2 screen, int axis, float& t) {
  if (!track) return false;
  Rect r = track->rect();
  float size = axis == 0 ? r.width : r.height;
  // An empty rect would mean dividing by zero; the caller's t stays untouched.
  if (size <= 0) return false;
  Vector3 local = track->InverseTransformPoint({screen.x, screen.y, 0});
  // Measured from the rect's lower edge: with r.x = -50, width 200 and local.x = 0, t is 50 / 200
  // = 0.25.
  float v = axis == 0 ? (local.x - r.x) : (local.y - r.y);
  t = std::clamp(v / size, 0.f, 1.f);
  return true;
}

void SetValueFromPointer(Component* c, Vector2 screen) {
  float t = 0;
  if (auto* s = dynamic_cast<Slider*>(c)) {
    // A slider without a handle is measured against the parent of its fill rect instead.
    Ref<RectTransform> handle = s->handleRect ? s->handleRect : s->fillRect;
    if (PointerAlong(TrackOf(s, handle), screen, 0, t)) s->setNormalizedValue(t);
  } else if (auto* b = dynamic_cast<Scrollbar*>(c)) {
    bool vertical = b->direction == ScrollbarDirection::BottomToTop || b->direction == ScrollbarDirection::TopToBottom;
    if (!PointerAlong(TrackOf(b, b->handleRect), screen, vertical ? 1 : 0, t)) return;
    // t grows from the left or bottom, so the two opposite directions are flipped.
    if (b->direction == ScrollbarDirection::RightToLeft || b->direction == ScrollbarDirection::TopToBottom) t = 1 - t;
    // The handle's centre is put under the pointer, and it can travel over what its own size
    // leaves free. With size 0.2 and t = 0.7 the value is (0.7 - 0.1) / 0.8 = 0.75. A handle that
    // fills the track has no room, and the value is 0.
    float room = 1 - b->size();
    b->setValue(room <= 0 ? 0 : std::clamp((t - b->size() / 2) / room, 0.f, 1.f));
  }
}

// Runs the control's built-in reaction first, then the component's own handler interface if it has
// one. Being non-interactable holds back the built-in down, click and drag reactions but not the
// interface calls.
void Deliver(Component* c, Ev ev, const PointerEventData& e) {
  if (auto* s = dynamic_cast<Selectable*>(c)) {
    bool interactable = s->IsInteractable();
    switch (ev) {
      case Ev::Enter: s->OnPointerEnter(); break;
      case Ev::Exit: s->OnPointerExit(); break;
      case Ev::Up: s->OnPointerUp(); break;
      case Ev::Down:
        if (interactable) {
          s->OnPointerDown();
          SetValueFromPointer(c, e.position);
        }
        break;
      case Ev::Click:
        if (!interactable) break;
        if (auto* b = dynamic_cast<Button*>(c)) b->OnPointerClick();
        else if (auto* t = dynamic_cast<Toggle*>(c)) t->OnPointerClick();
        else if (auto* d = dynamic_cast<Dropdown*>(c)) d->OnPointerClick();
        break;
      case Ev::Drag:
        if (interactable) SetValueFromPointer(c, e.position);
        break;
      default: break;
    }
  }
  if (!Live(c)) return;  // a built-in reaction may have taken it down
  switch (ev) {
    case Ev::Enter: if (auto* h = dynamic_cast<IPointerEnterHandler*>(c)) h->OnPointerEnter(e); break;
    case Ev::Exit: if (auto* h = dynamic_cast<IPointerExitHandler*>(c)) h->OnPointerExit(e); break;
    case Ev::Down: if (auto* h = dynamic_cast<IPointerDownHandler*>(c)) h->OnPointerDown(e); break;
    case Ev::Up: if (auto* h = dynamic_cast<IPointerUpHandler*>(c)) h->OnPointerUp(e); break;
    case Ev::Click: if (auto* h = dynamic_cast<IPointerClickHandler*>(c)) h->OnPointerClick(e); break;
    case Ev::BeginDrag: if (auto* h = dynamic_cast<IBeginDragHandler*>(c)) h->OnBeginDrag(e); break;
    case Ev::Drag: if (auto* h = dynamic_cast<IDragHandler*>(c)) h->OnDrag(e); break;
    case Ev::EndDrag: if (auto* h = dynamic_cast<IEndDragHandler*>(c)) h->OnEndDrag(e); break;
    case Ev::Scroll: if (auto* h = dynamic_cast<IScrollHandler*>(c)) h->OnScroll(e, Input::mouseScrollDelta()); break;
  }
}

// Handlers may add or remove components while being called, which would upset a loop over the live
// list. Callers walk this copy and recheck each entry.
std::vector<Ref<Component>> Snapshot(GameObject* g) {
  std::vector<Ref<Component>> out;
  out.reserve(g->components().size());
  for (const auto& c : g->components()) out.emplace_back(c.get());
  return out;
}

// Delivers a UI event to every enabled component of `target` that takes it.
void Execute(const Ref<GameObject>& target, Ev ev, const PointerEventData& e) {
  GameObject* g = target.get();
  if (!Live(g)) return;
  for (const Ref<Component>& r : Snapshot(g)) {
    Component* c = r.get();
    // Rechecked for each component, since the handler before it may have destroyed or deactivated
    // the target or this component.
    if (!Live(target.get()) || !Live(c) || !Takes(c, ev)) continue;
    GuardedCall(c, HookName(ev), [&] { Deliver(c, ev, e); });
  }
}

// The first object from `from` upwards with an enabled component that takes `ev`.
GameObject* FindHandler(GameObject* from, Ev ev) {
  for (GameObject* g = from; g; g = g->parent()) {
    // An inactive object is passed over without ending the climb.
    if (!Live(g)) continue;
    for (const auto& c : g->components())
      if (Live(c.get()) && Takes(c.get(), ev)) return g;
  }
  return nullptr;
}

// A scene object hit through one of its colliders.
struct SceneTarget {
  Ref<GameObject> object;
  Ref<Component> collider;
  bool Live() const { return engine::Live(object.get()) && engine::Live(collider.get()); }
  // Compares objects rather than colliders, so moving between two colliders of one object is not
  // an exit. An empty target is not the same as another empty one.
  bool Same(const SceneTarget& o) const { return object.get() && object == o.object; }
  explicit operator bool() const { return object.get() != nullptr; }
};

// Sends a mouse message to the target's components; false when the target stopped taking them.
bool Send(const SceneTarget& t, void (IMouseMessages::*message)(), const char* name) {
  if (!t.Live()) return false;
  for (const Ref<Component>& r : Snapshot(t.object.get())) {
    Component* c = r.get();
    if (!t.Live()) return false;
    if (!Live(c)) continue;
    if (auto* m = dynamic_cast<IMouseMessages*>(c)) GuardedCall(c, name, [&] { (m->*message)(); });
  }
  // The last handler may have removed the target too; press and drag forget their scene target on
  // false.
  return t.Live();
}

// Removes one UTF-8 character: trailing continuation bytes go first, then the lead byte. For the
// bytes C3 A9 the loop drops A9 and the last line drops C3. An empty string stays empty.
void PopCodePoint(std::string& s) {
  while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
  if (!s.empty()) s.pop_back();
}

struct DispatchState {
  Vector2 lastPosition{0, 0};
  // False until the first Process, which then reports a zero delta instead of a jump from (0, 0).
  bool hasLastPosition = false;
  // Hover.
  SceneTarget hoverScene;
  std::vector<Ref<GameObject>> hoverChain;  // hit UI object and its ancestors, leaf first
  // The current press.
  bool pressing = false;
  Vector2 pressPosition{0, 0};
  SceneTarget pressScene;
  Ref<GameObject> pressUi;
  Ref<GameObject> dragUi;
  bool dragging = false;
  bool dragNoThreshold = false;
  // Click counting.
  Ref<GameObject> lastClicked;
  double lastClickTime = -1;
  int clickCount = 0;
};

DispatchState& D() {
  static DispatchState d;
  return d;
}

// Declared ahead for the hook lambdas below; the definition has to wait until
// EventSystem::current() is defined.
EventSystem& Instance();

// Initialising this constant registers the hooks as a side effect. The lambdas fetch the instance
// when they run, not at registration.
const bool kHooksRegistered = [] {
  FrameHooks::Add(FramePhase::PreUpdate, [] { Instance().Process(); });
  Runtime::AddResetHook([] { Instance().Reset(); });
  return true;
}();

std::vector<Ref<GameObject>> ChainOf(GameObject* leaf) {
  std::vector<Ref<GameObject>> out;
  for (GameObject* g = leaf; g; g = g->parent()) out.emplace_back(g);
  return out;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const Ref<GameObject>& g) {
  // The x.get() test keeps an entry whose object is gone from matching an empty reference.
  return std::any_of(chain.begin(), chain.end(), [&](const Ref<GameObject>& x) { return x.get() && x == g; });
}

}  // namespace

EventSystem* EventSystem::current() {
  static EventSystem es;
  return &es;
}

namespace {
EventSystem& Instance() { return *EventSystem::current(); }
}  // namespace

void EventSystem::SetSelectedGameObject(GameObject* g) {
  GameObject* old = selected_.get();
  if (old == g) return;
  Ref<GameObject> oldRef(old);
  // Changed before the notifications, so a deselect handler that asks for the selection sees the
  // new object. The select step below reads selected_ afresh in case a handler changed it again.
  selected_ = Ref<GameObject>(g);
  if (old) {
    for (const Ref<Component>& r : Snapshot(old)) {
      Component* c = r.get();
      if (!Live(c)) continue;
      if (auto* f = dynamic_cast<InputField*>(c)) GuardedCall(c, "onEndEdit", [&] { f->onEndEdit.Invoke(f->text()); });
      // The onEndEdit listeners may have destroyed this component, and casting a dangling pointer
      // would be undefined.
      if (!r) continue;
      if (auto* h = dynamic_cast<IDeselectHandler*>(c)) GuardedCall(c, "OnDeselect", [&] { h->OnDeselect(); });
    }
  }
  if (GameObject* now = selected_.get()) {
    for (const Ref<Component>& r : Snapshot(now)) {
      Component* c = r.get();
      if (!Live(c)) continue;
      if (auto* h = dynamic_cast<ISelectHandler*>(c)) GuardedCall(c, "OnSelect", [&] { h->OnSelect(); });
    }
  }
}

bool EventSystem::IsPointerOverGameObject() const {
  // Casts a new ray against the UI at the present mouse position, unlike the overload below, which
  // reads the hit stored by the last Process and gives false for an unknown id.
  Vector3 p = Input::mousePosition();
  return !UiRaycaster::RaycastAll({p.x, p.y}).empty();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return false;
  const RaycastResult& r = it->second.pointerCurrentRaycast;
  return r.isValid() && dynamic_cast<const GraphicRaycaster*>(r.module);
}

std::optional<PointerRecord> EventSystem::FindPointerRecord(int pointerId) const {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return std::nullopt;
  return it->second;
}

// The returned raycasters are shared statics, so records can keep the pointer. Their type tells
// the kind of hit, which IsPointerOverGameObject tests; None gives null.
const BaseRaycaster* BaseRaycaster::For(PointerHitKind kind) {
  static const GraphicRaycaster graphic;
  static const PhysicsRaycaster physics;
  static const Physics2DRaycaster physics2D;
  switch (kind) {
    case PointerHitKind::Ui: return &graphic;
    case PointerHitKind::Collider2D: return &physics2D;
    case PointerHitKind::Collider3D: return &physics;
    case PointerHitKind::None: break;
  }
  return nullptr;
}

void EventSystem::Reset() {
  (void)kHooksRegistered;
  // The selection is dropped silently: neither onEndEdit nor OnDeselect is sent.
  selected_.reset();
  pointers_.clear();
  D() = DispatchState{};
  dragThreshold = 10;
  multiClickSeconds = 0.3;
}

void EventSystem::Process() {
  DispatchState& d = D();
  Vector3 p3 = Input::mousePosition();
  Vector2 pos{p3.x, p3.y};
  Vector2 delta = d.hasLastPosition ? pos - d.lastPosition : Vector2(0, 0);
  d.lastPosition = pos;
  d.hasLastPosition = true;
  bool down = Input::GetMouseButtonDown(0);
  bool up = Input::GetMouseButtonUp(0);
  bool held = Input::GetMouseButton(0);

  // One hit has one kind, so at most one of overScene and overUi is set, and a UI hit keeps scene
  // objects from getting mouse messages.
  PointerHit hit = PointerRaycast::Raycast(pos);
  SceneTarget overScene;
  if (hit.kind == PointerHitKind::Collider2D) overScene = {Ref<GameObject>(hit.object), Ref<Component>(hit.collider2D)};
  if (hit.kind == PointerHitKind::Collider3D) overScene = {Ref<GameObject>(hit.object), Ref<Component>(hit.collider3D)};
  Ref<GameObject> overUi(hit.kind == PointerHitKind::Ui ? hit.object : nullptr);

  // Records only: the dispatch below follows the one pointer as before.
  pointers_.clear();
  auto record = [&](int id, Vector2 at, const PointerHit& h) {
    PointerRecord& r = pointers_[id];
    r.pointerId = id;
    r.position = at;
    r.pointerCurrentRaycast = {Ref<GameObject>(h.object), BaseRaycaster::For(h.kind)};
    r.eventSystem = this;
  };
  record(PointerRecord::kMouseId, pos, hit);
  // A touch at the pointer's own position reuses its hit and saves a raycast.
  for (const Touch& t : Input::touches()) record(t.fingerId, t.position, t.position == pos ? hit : PointerRaycast::Raycast(t.position));

  // Built anew for each delivery, because the press state in d changes between them.
  auto data = [&] {
    PointerEventData e;
    e.position = pos;
    e.delta = delta;
    e.pressPosition = d.pressPosition;
    e.pointerEnter = Ref<GameObject>(hit.object);
    e.pointerPress = d.pressUi ? d.pressUi : d.pressScene.object;
    e.pointerDrag = d.dragUi;
    e.clickCount = d.clickCount;
    e.dragging = d.dragging;
    return e;
  };

  // Hover: exits first, then enters.
  if (d.hoverScene && !d.hoverScene.Same(overScene)) Send(d.hoverScene, &IMouseMessages::OnMouseExit, "OnMouseExit");
  if (overScene && !overScene.Same(d.hoverScene)) {
    d.hoverScene = overScene;
    Send(d.hoverScene, &IMouseMessages::OnMouseEnter, "OnMouseEnter");
  }
  // Also covers moving onto nothing, which the branch above skips, and picks up a different
  // collider on the same object.
  d.hoverScene = overScene;
  if (d.hoverScene) Send(d.hoverScene, &IMouseMessages::OnMouseOver, "OnMouseOver");

  std::vector<Ref<GameObject>> chain = ChainOf(overUi.get());
  // Only the parts of the chain that differ are notified. Moving from an icon to a label inside
  // one panel exits the icon and enters the label, while the panel hears nothing.
  for (const Ref<GameObject>& g : d.hoverChain)
    if (!Contains(chain, g)) Execute(g, Ev::Exit, data());
  std::vector<Ref<GameObject>> old = std::move(d.hoverChain);
  d.hoverChain = chain;
  for (const Ref<GameObject>& g : chain)
    if (!Contains(old, g)) Execute(g, Ev::Enter, data());

  auto press = [&] {
    d.pressing = true;
    d.pressPosition = pos;
    d.dragging = false;
    d.pressScene = {};
    d.pressUi.reset();
    d.dragUi.reset();
    if (GameObject* g = overUi.get()) {
      Selectable* s = g->GetComponentInParent<Selectable>();
      // Pressing UI without an interactable selectable at or above it clears the selection, which
      // also ends editing in a selected input field.
      SetSelectedGameObject(s && Live(s) && s->IsInteractable() ? s->gameObject() : nullptr);
      GameObject* target = FindHandler(overUi.get(), Ev::Down);
      // An object that takes clicks but not presses is still remembered, so release can click it.
      if (!target) target = FindHandler(overUi.get(), Ev::Click);
      d.pressUi = Ref<GameObject>(target);
      // Looked up separately from the press: a button can be pressed while a container above it
      // takes the drag.
      d.dragUi = Ref<GameObject>(FindHandler(overUi.get(), Ev::Drag));
      d.dragNoThreshold = false;
      if (GameObject* dg = d.dragUi.get())
        for (const auto& c : dg->components()) d.dragNoThreshold = d.dragNoThreshold || (Live(c.get()) && DragsItself(c.get()));
      double now = Time::unscaledTime();
      // The window runs from the last click's release to this press. With 0.3 seconds, a click at
      // 10.0 and a press at 10.25 count 2; a press at 10.5 starts again at 1.
      bool again = d.lastClicked && d.lastClicked == d.pressUi && now - d.lastClickTime <= multiClickSeconds;
      d.clickCount = again ? d.clickCount + 1 : 1;
      Execute(d.pressUi, Ev::Down, data());
    } else {
      SetSelectedGameObject(nullptr);
      d.clickCount = 1;
      if (overScene) {
        d.pressScene = overScene;
        // A target that goes away while handling the press is forgotten, so no drag or up message
        // follows.
        if (!Send(d.pressScene, &IMouseMessages::OnMouseDown, "OnMouseDown")) d.pressScene = {};
      }
    }
  };

  auto drag = [&] {
    if (d.pressScene && !Send(d.pressScene, &IMouseMessages::OnMouseDrag, "OnMouseDrag")) d.pressScene = {};
    if (!Live(d.dragUi.get())) return;
    if (!d.dragging) {
      // Distance from the press point, not from the last frame. With a threshold of 10, a move of
      // 6 across and 8 down is exactly 10 and starts the drag.
      float moved = glm::length(pos - d.pressPosition);
      if (!d.dragNoThreshold && moved < dragThreshold) return;
      d.dragging = true;
      if (d.pressUi && d.pressUi != d.dragUi) {
        // The drag takes over: the pressed control lets go without a click.
        Execute(d.pressUi, Ev::Up, data());
        // Cleared so that release sends neither a second up nor a click.
        d.pressUi.reset();
      }
      Execute(d.dragUi, Ev::BeginDrag, data());
    }
    // The frame that starts a drag delivers both the begin and the first drag event.
    Execute(d.dragUi, Ev::Drag, data());
  };

  auto release = [&] {
    // A button-up with no open press, such as after a Reset while the button was held, does
    // nothing.
    if (!d.pressing) return;
    if (d.pressScene) {
      SceneTarget pressed = d.pressScene;
      if (Send(pressed, &IMouseMessages::OnMouseUp, "OnMouseUp") && overScene.Same(pressed))
        Send(pressed, &IMouseMessages::OnMouseUpAsButton, "OnMouseUpAsButton");
    }
    if (d.pressUi) {
      Ref<GameObject> pressed = d.pressUi;
      Execute(pressed, Ev::Up, data());
      // The click needs the handler now under the pointer to be the pressed object. Letting go
      // over another child of the same button still clicks; sliding off it does not.
      GameObject* clickTarget = overUi.get() ? FindHandler(overUi.get(), Ev::Click) : nullptr;
      if (pressed.get() && clickTarget == pressed.get()) {
        d.lastClicked = pressed;
        d.lastClickTime = Time::unscaledTime();
        Execute(pressed, Ev::Click, data());
      }
    }
    if (d.dragging && d.dragUi) Execute(d.dragUi, Ev::EndDrag, data());
    // Cleared last, so the event data sent above still describes this press.
    d.pressing = false;
    d.dragging = false;
    d.pressScene = {};
    d.pressUi.reset();
    d.dragUi.reset();
  };

  // Both edges fell within one frame, and the held state tells which came last. A quick tap
  // therefore still gets its down, up and click.
  if (down && up) {
    if (held) {  // let go and pressed again within the frame
      release();
      press();
    } else {
      press();
      release();
    }
  } else if (down) {
    // The earlier press has not been closed; releasing it first lets its target hear the up before
    // the new press overwrites the state.
    if (d.pressing) release();
    press();
  } else if (up) {
    release();
  } else if (held && d.pressing) {
    drag();
  }

  Vector2 scroll = Input::mouseScrollDelta();
  if (scroll != Vector2(0, 0))
    if (GameObject* g = overUi.get() ? FindHandler(overUi.get(), Ev::Scroll) : nullptr) Execute(Ref<GameObject>(g), Ev::Scroll, data());

  // Typed text goes to the selected input field.
  GameObject* sel = selected_.get();
  InputField* field = sel ? sel->GetComponent<InputField>() : nullptr;
  if (field && Live(field) && field->IsInteractable()) {
    // Edits gather in a copy, so setText runs at most once a frame and not at all when the text
    // ends up unchanged.
    std::string text = field->text();
    bool submit = Input::GetKeyDown("return");
    for (char c : Input::inputString()) {
      if (c == '\b') PopCodePoint(text);
      else if (c == '\n' || c == '\r') submit = true;
      else text += c;
    }
    if (Input::GetKeyDown("backspace")) PopCodePoint(text);
    // Listeners run by setText may destroy the field; this reference is tested before onEndEdit
    // touches it.
    Ref<InputField> f(field);
    if (text != field->text()) GuardedCall(field, "onValueChanged", [&] { field->setText(text); });
    if (submit && f) GuardedCall(field, "onEndEdit", [&] { field->onEndEdit.Invoke(field->text()); });
  }
}

}  // namespace engine
