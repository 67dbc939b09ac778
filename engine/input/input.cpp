/*
 * Turns the raw feed into the pointer, touch and key state that components read during a frame.
 * Sampling handles touches before buttons, because the left button and the pointer may be taken
 * from the touches just computed, and clears the feed's transitions last. Each button and key
 * keeps its edges twice: once for the frame and once as a latch that a single fixed step consumes.
 * Hooks registered at start-up drive the sampling, the claiming of edges by fixed steps, and the
 * reset.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/frame_hooks.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input_feed_state.h"
#include "engine/time/time.h"

namespace engine {

double Input::multiTapSeconds = 0.3;
float Input::multiTapRadiusPixels = 60;

namespace {

// A held flag with its frame edges, and the same edges latched for fixed steps.
struct Edges {
  bool held = false;
  bool down = false;
  bool up = false;
  bool pendingDown = false;  // not yet seen by a fixed step
  bool pendingUp = false;
  double downStep = -1;  // fixedTime of the fixed step that owns the edge
  double upStep = -1;

  void Frame(bool nowHeld, bool wentDown, bool wentUp) {
    held = nowHeld;
    down = wentDown;
    up = wentUp;
    // The latch is or-ed, not assigned, so an edge from a frame that ran no fixed step survives
    // until a step claims it. Several presses before that step merge into one.
    pendingDown = pendingDown || wentDown;
    pendingUp = pendingUp || wentUp;
  }
  // The first call in a step moves the edge from pending to that step's time, and later calls in
  // the same step still match it. With steps at 0.02 and 0.04, an edge claimed at 0.02 reads true
  // for each query there and false at 0.04.
  static bool Latched(bool& pending, double& step) {
    double now = Time::fixedTime();
    if (pending) {
      pending = false;
      step = now;
    }
    return step == now;
  }
  bool Down() { return Time::inFixedTimeStep() ? Latched(pendingDown, downStep) : down; }
  bool Up() { return Time::inFixedTimeStep() ? Latched(pendingUp, upStep) : up; }
  // Run at every fixed step, so an edge belongs to the first step even if nobody asks then.
  void ClaimForStep() {
    Latched(pendingDown, downStep);
    Latched(pendingUp, upStep);
  }
};

struct LastTap {
  bool valid = false;
  double time = 0;
  Vector2 position{0, 0};
  int count = 0;
};

struct State {
  Vector2 mouse{0, 0};
  // Compared with the next feed position to detect real mouse movement, so a resting mouse doesn't
  // pull the position away from a touch.
  Vector2 lastFeedPointer{0, 0};
  Edges buttons[3];
  // Still true on the sample after the last finger lifts, which lets that sample report the
  // button's release.
  bool touchDrivesButton = false;
  std::vector<Touch> touches;
  LastTap lastTap;
  std::map<std::string, Edges> keys;
  std::string text;
  Vector2 scroll{0, 0};
};

// Built on first use, so it doesn't depend on the order in which static objects are initialised.
State& S() {
  static State s;
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool ValidButton(int b) {
  if (b >= 0 && b < 3) return true;
  Log::Errorf("Input: mouse button {} out of range 0..2", b);
  return false;
}

bool Active(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

// Runs in two passes: touches from the previous sample are moved or ended first, then unknown ids
// are added as Began. A lift is therefore recorded before new touches are tested for multi-tap,
// even when both arrive in one sample.
void SampleTouches(const input_detail::FeedState& f, State& s) {
  double now = Time::unscaledTime();
  std::vector<Touch> next;
  next.reserve(f.touches.size());
  auto inFeed = [&](int id) -> const TouchPoint* {
    for (const auto& p : f.touches)
      if (p.fingerId == id) return &p;
    return nullptr;
  };
  // Fingers already down keep their place (start order); lifted ones report Ended once.
  for (const Touch& old : s.touches) {
    // Touches that ended in the previous sample are dropped here, so Ended shows for one sample
    // and the id can start a new touch.
    if (!Active(old)) continue;
    Touch t = old;
    if (const TouchPoint* p = inFeed(old.fingerId)) {
      t.deltaPosition = p->position - old.position;
      t.position = p->position;
      t.phase = t.deltaPosition == Vector2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
    } else {
      t.deltaPosition = {0, 0};
      t.phase = TouchPhase::Ended;
      s.lastTap = {true, now, t.position, t.tapCount};
    }
    next.push_back(t);
  }
  for (const auto& p : f.touches) {
    bool known = std::any_of(next.begin(), next.end(), [&](const Touch& t) { return t.fingerId == p.fingerId; });
    if (known) continue;  // includes a duplicate id in the feed
    Touch t;
    t.fingerId = p.fingerId;
    t.position = p.position;
    t.phase = TouchPhase::Began;
    const LastTap& last = s.lastTap;
    // The small allowance absorbs rounding: 1.3 - 1.0 comes out slightly above 0.3 in doubles and
    // would otherwise miss the limit. Taps that keep qualifying count 1, 2, 3; a late or distant
    // one starts again at 1.
    bool again = last.valid && now - last.time <= Input::multiTapSeconds + 1e-9 &&
                 glm::length(p.position - last.position) <= Input::multiTapRadiusPixels;
    t.tapCount = again ? last.count + 1 : 1;
    next.push_back(t);
  }
  s.touches = std::move(next);
}

void SampleButtons(const input_detail::FeedState& f, State& s) {
  bool mouseBusy = false;
  // The transitions count as well as the held flags, so a click that began and ended between two
  // samples still takes priority over touches.
  for (int i = 0; i < 3; ++i) mouseBusy = mouseBusy || f.buttons[i] || f.buttonWentDown[i] || f.buttonWentUp[i];
  const Touch* primary = nullptr;
  bool anyActive = false;
  for (const Touch& t : s.touches) {
    if (Active(t) && !anyActive) primary = &t;
    anyActive = anyActive || Active(t);
  }
  // With no finger left down, the first ended touch supplies the position for the release.
  if (!primary && !s.touches.empty()) primary = &s.touches.front();

  if (f.pointer != s.lastFeedPointer || mouseBusy) s.mouse = f.pointer;
  s.lastFeedPointer = f.pointer;

  if (!mouseBusy && (anyActive || s.touchDrivesButton)) {
    // The primary touch acts as the left button.
    bool wasHeld = s.buttons[0].held;
    // Touches carry no button transitions, so the edges come from comparing with the previous held
    // state: the first finger down gives a press, the last one up gives a release, and extra
    // fingers in between give neither.
    s.buttons[0].Frame(anyActive, anyActive && !wasHeld, !anyActive && wasHeld);
    s.buttons[1].Frame(false, false, false);
    s.buttons[2].Frame(false, false, false);
    if (primary) s.mouse = primary->position;
    s.touchDrivesButton = anyActive;
    return;
  }
  s.touchDrivesButton = false;
  for (int i = 0; i < 3; ++i) s.buttons[i].Frame(f.buttons[i], f.buttonWentDown[i], f.buttonWentUp[i]);
}

void SampleKeys(const input_detail::FeedState& f, State& s) {
  // Known keys are updated first and missing ones added afterwards, so Frame runs once per key in
  // a sample. Entries stay after release, which preserves an edge that no fixed step has claimed
  // yet.
  for (auto& [name, e] : s.keys) e.Frame(f.keys.count(name) > 0, f.keysWentDown.count(name) > 0, f.keysWentUp.count(name) > 0);
  auto ensure = [&](const std::string& name) {
    if (s.keys.find(name) == s.keys.end())
      s.keys[name].Frame(f.keys.count(name) > 0, f.keysWentDown.count(name) > 0, f.keysWentUp.count(name) > 0);
  };
  for (const auto& k : f.keys) ensure(k);
  for (const auto& k : f.keysWentDown) ensure(k);
  // A key tapped between two samples is no longer in the held set, so the transition sets must be
  // searched too.
  for (const auto& k : f.keysWentUp) ensure(k);
}

// The feed stores lower-case names, so the exact lookup usually succeeds and the lowered copy is
// only a fallback. A key not seen since the last reset gives null, which the callers read as not
// pressed.
Edges* FindKey(const std::string& name) {
  auto& keys = S().keys;
  auto it = keys.find(name);
  if (it == keys.end()) it = keys.find(Lower(name));
  return it == keys.end() ? nullptr : &it->second;
}

void ClaimEdgesForFixedStep() {
  auto& s = S();
  for (auto& b : s.buttons) b.ClaimForStep();
  for (auto& [name, e] : s.keys) e.ClaimForStep();
}

const bool kHooksRegistered = [] {
  FrameHooks::Add(FramePhase::BeginFrame, [] { Input::Sample(); });
  FrameHooks::Add(FramePhase::FixedStep, [] { ClaimEdgesForFixedStep(); });
  Runtime::AddResetHook([] { Input::Reset(); });
  return true;
}();

}  // namespace

// Meant to run once per frame: a second call finds the transitions cleared and would wipe the
// frame's down and up edges, typed text and scroll.
void Input::Sample() {
  auto& f = input_detail::Feed();
  auto& s = S();
  SampleTouches(f, s);
  SampleButtons(f, s);
  SampleKeys(f, s);
  s.text = f.text;
  s.scroll = f.scroll;
  input_detail::ClearTransients();
}

void Input::Reset() {
  (void)kHooksRegistered;
  // The multi-tap settings live outside State, so they keep their values through a reset.
  S() = State{};
  InputFeed::Reset();
}

Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0}; }

bool Input::GetMouseButton(int button) { return ValidButton(button) && S().buttons[button].held; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().buttons[button].Down(); }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().buttons[button].Up(); }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) {
    Log::Errorf("Input.GetTouch: index {} out of range (touchCount {})", index, t.size());
    return Touch{};
  }
  return t[static_cast<size_t>(index)];
}

// Refers to the live list, whose contents the next sample replaces; copy it to keep it longer.
const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetKey(const std::string& name) {
  Edges* e = FindKey(name);
  return e && e->held;
}
bool Input::GetKeyDown(const std::string& name) {
  Edges* e = FindKey(name);
  return e && e->Down();
}
bool Input::GetKeyUp(const std::string& name) {
  Edges* e = FindKey(name);
  return e && e->Up();
}

float Input::GetAxis(const std::string& axis) {
  auto key = [](const char* a, const char* b) { return GetKey(a) || GetKey(b); };
  // Opposite keys cancel: with "right" and "a" both held the result is 1 - 1 = 0. The axis name
  // itself must match in case.
  if (axis == "Horizontal") return (key("right", "d") ? 1.f : 0.f) - (key("left", "a") ? 1.f : 0.f);
  if (axis == "Vertical") return (key("up", "w") ? 1.f : 0.f) - (key("down", "s") ? 1.f : 0.f);
  Log::Errorf("Input.GetAxis: unknown axis \"{}\"", axis);
  return 0;
}

const std::string& Input::inputString() { return S().text; }

}  // namespace engine
