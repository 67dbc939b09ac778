/*
 * Steps an AnimatorController's state machine on one object and samples the clip of the state
 * being shown. EnsureInit copies the controller's parameters into params_ and gives each layer a
 * run record in layers_; parameter calls, state queries, Play and Advance go through it first.
 * Setters change params_, and the next Advance tests transitions against those values. The
 * controller itself is read, not written, so Animators sharing one keep separate values.
 */
#include "engine/animation/animator.h"

#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

KL_REGISTER(engine::Animator)

namespace engine {

namespace {

// Built once, on first use. Each entry is a byte pushed through eight steps of the reflected
// CRC-32 polynomial: 128 shifts down to 1 in seven steps, and the eighth gives 0xEDB88320.
const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> t = [] {
    std::array<uint32_t, 256> x{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      x[i] = c;
    }
    return x;
  }();
  return t;
}

const char* TypeName(AnimatorParameterType t) {
  for (const auto& [v, n] : *EnumNames<AnimatorParameterType>::Get())
    if (v == t) return n;
  return "?";
}

}  // namespace

int Animator::StringToHash(const std::string& name) {
  uint32_t c = 0xFFFFFFFFu;
  // The unsigned char keeps bytes above 127 from sign-extending into the upper bits before the
  // XOR.
  for (unsigned char ch : name) c = CrcTable()[(c ^ ch) & 0xFF] ^ (c >> 8);
  return static_cast<int>(c ^ 0xFFFFFFFFu);
}

bool AnimatorStateInfo::IsName(const std::string& name) const {
  const int h = Animator::StringToHash(name);
  return h == shortNameHash || h == fullPathHash;
}

// An override controller wins over `controller` once it holds a controller of its own; otherwise
// the plain field is used.
AnimatorController* Animator::runtimeController() const {
  if (overrideController && overrideController->controller) return overrideController->controller.get();
  return controller.get();
}

// Clearing initFor_ makes the next EnsureInit rebuild, so parameters return to their defaults and
// layers to their default states, even when the same controller is set again.
void Animator::SetController(AnimatorController* c) {
  controller = Ref<AnimatorController>(c);
  initFor_ = nullptr;
}

void Animator::SetOverrideController(AnimatorOverrideController* o) {
  overrideController = Ref<AnimatorOverrideController>(o);
  initFor_ = nullptr;
}

bool Animator::EnsureInit() {
  const AnimatorController* c = runtimeController();
  if (!c) return false;
  // The ID is compared as well as the address, because a new controller may be allocated where a
  // destroyed one was. Assigning the public fields directly is noticed here too.
  if (c == initFor_ && c->GetInstanceID() == initId_) return true;
  initFor_ = c;
  initId_ = c->GetInstanceID();
  params_.clear();
  for (const auto& p : c->parameters)
    params_.push_back({StringToHash(p.name), p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
  layers_.assign(c->layers.size(), LayerRun{});
  for (size_t l = 0; l < c->layers.size(); ++l) {
    const auto& layer = c->layers[l];
    // A layer without states gets -1, which Advance and the state queries skip.
    int s = layer.defaultState.empty() ? (layer.states.empty() ? -1 : 0) : c->FindState(l, layer.defaultState);
    if (s < 0 && !layer.states.empty()) {
      Log::Errorf("animator controller \"{}\": no default state \"{}\"; using the first", c->name(), layer.defaultState);
      s = 0;
    }
    layers_[l].state = s;
  }
  return true;
}

// A parameter of the right name but another type counts as missing. Each hash is logged once per
// Animator, so a call repeated every frame doesn't flood the log; callers then ignore the write or
// return false or 0.
Animator::Param* Animator::Find(int hash, AnimatorParameterType want, const std::string* label) {
  if (!EnsureInit()) return nullptr;
  for (Param& p : params_)
    if (p.hash == hash) {
      if (p.type == want) return &p;
      break;
    }
  if (warned_.insert(hash).second) {
    if (label) Log::Warningf("animator on \"{}\": no {} parameter \"{}\"", name(), TypeName(want), *label);
    else Log::Warningf("animator on \"{}\": no parameter with hash {}", name(), hash);
  }
  return nullptr;
}

void Animator::SetBool(int hash, bool v) {
  if (Param* p = Find(hash, AnimatorParameterType::Bool)) p->b = v;
}
bool Animator::GetBool(int hash) {
  Param* p = Find(hash, AnimatorParameterType::Bool);
  return p && p->b;
}
// Triggers share the `b` field with bools. A set trigger stays set until a fired transition
// consumes it, ResetTrigger clears it or the parameters are rebuilt.
void Animator::SetTrigger(int hash) {
  if (Param* p = Find(hash, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(int hash) {
  if (Param* p = Find(hash, AnimatorParameterType::Trigger)) p->b = false;
}
void Animator::SetInteger(int hash, int v) {
  if (Param* p = Find(hash, AnimatorParameterType::Int)) p->i = v;
}
int Animator::GetInteger(int hash) {
  Param* p = Find(hash, AnimatorParameterType::Int);
  return p ? p->i : 0;
}
void Animator::SetFloat(int hash, float v) {
  if (Param* p = Find(hash, AnimatorParameterType::Float)) p->f = v;
}
float Animator::GetFloat(int hash) {
  Param* p = Find(hash, AnimatorParameterType::Float);
  return p ? p->f : 0;
}

void Animator::SetBool(const std::string& n, bool v) {
  if (Param* p = Find(StringToHash(n), AnimatorParameterType::Bool, &n)) p->b = v;
}
bool Animator::GetBool(const std::string& n) {
  Param* p = Find(StringToHash(n), AnimatorParameterType::Bool, &n);
  return p && p->b;
}
void Animator::SetTrigger(const std::string& n) {
  if (Param* p = Find(StringToHash(n), AnimatorParameterType::Trigger, &n)) p->b = true;
}
void Animator::ResetTrigger(const std::string& n) {
  if (Param* p = Find(StringToHash(n), AnimatorParameterType::Trigger, &n)) p->b = false;
}
void Animator::SetInteger(const std::string& n, int v) {
  if (Param* p = Find(StringToHash(n), AnimatorParameterType::Int, &n)) p->i = v;
}
int Animator::GetInteger(const std::string& n) {
  Param* p = Find(StringToHash(n), AnimatorParameterType::Int, &n);
  return p ? p->i : 0;
}
void Animator::SetFloat(const std::string& n, float v) {
  if (Param* p = Find(StringToHash(n), AnimatorParameterType::Float, &n)) p->f = v;
}
float Animator::GetFloat(const std::string& n) {
  Param* p = Find(StringToHash(n), AnimatorParameterType::Float, &n);
  return p ? p->f : 0;
}

// Clips go through the override even when it has no controller and the plain one runs.
AnimationClip* Animator::ClipOf(const AnimatorState& s) const {
  AnimationClip* c = s.clip.get();
  return overrideController ? overrideController->Resolve(c) : c;
}

// Never returns 0 or less, so callers can divide by it; a state without a clip lasts one second.
float Animator::LengthOf(const AnimatorState& s) const {
  const AnimationClip* c = ClipOf(s);
  return c && c->length > 0 ? c->length : 1.0f;
}

// During a transition this still describes the source state. normalizedTime isn't wrapped: 3
// seconds into a 2-second loop gives 1.5. A bad layer or missing controller yields the default
// struct.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
  AnimatorStateInfo info;
  if (!EnsureInit() || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return info;
  const LayerRun& run = layers_[layer];
  const auto& def = runtimeController()->layers[layer];
  if (run.state < 0) return info;
  const AnimatorState& s = def.states[run.state];
  info.shortNameHash = StringToHash(s.name);
  info.fullPathHash = StringToHash(def.name + "." + s.name);
  info.length = LengthOf(s);
  info.normalizedTime = run.time / info.length;
  info.speed = s.speed;
  const AnimationClip* c = ClipOf(s);
  info.loop = c && c->loop;
  return info;
}

bool Animator::IsInTransition(int layer) {
  return EnsureInit() && layer >= 0 && static_cast<size_t>(layer) < layers_.size() && layers_[layer].next >= 0;
}

// Also drops any running transition. `state` is passed by value, which matters because Advance
// hands in run.next and this resets it.
void Animator::Enter(size_t layer, int state, float time) {
  LayerRun& run = layers_[layer];
  run.state = state;
  run.time = time;
  run.next = -1;
  run.transElapsed = run.transDuration = 0;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  if (!EnsureInit() || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return;
  const int s = runtimeController()->FindState(layer, state);
  if (s < 0) {
    Log::Warningf("animator on \"{}\": no state \"{}\"", name(), state);
    return;
  }
  // Converts to seconds: 0.5 of a 2-second clip starts at 1.0. The object's pose changes at the
  // next Advance.
  Enter(layer, s, normalizedTime * LengthOf(runtimeController()->layers[layer].states[s]));
}

// All conditions must hold; an empty list holds, which lets a transition depend on exit time
// alone. An unknown parameter fails the transition.
bool Animator::ConditionsHold(const AnimatorTransition& t) {
  for (const auto& c : t.conditions) {
    const int h = StringToHash(c.parameter);
    const Param* p = nullptr;
    for (const Param& q : params_)
      if (q.hash == h) p = &q;
    if (!p) return false;
    const float v = p->type == AnimatorParameterType::Float ? p->f
                    : p->type == AnimatorParameterType::Int ? static_cast<float>(p->i)
                                                            : (p->b ? 1.0f : 0.0f);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = p->b; break;
      case AnimatorConditionMode::IfNot: ok = !p->b; break;
      case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
      case AnimatorConditionMode::Less: ok = v < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Called once a transition is certain to fire, so a trigger tested by a failed transition remains
// set for later frames.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (const auto& c : t.conditions)
    for (Param& p : params_)
      if (p.type == AnimatorParameterType::Trigger && p.name == c.parameter) p.b = false;
}

void Animator::Advance(float dt) {
  if (!EnsureInit()) return;
  const AnimatorController* c = runtimeController();
  for (size_t l = 0; l < layers_.size(); ++l) {
    LayerRun& run = layers_[l];
    const AnimatorLayer& def = c->layers[l];
    if (run.state < 0) continue;
    run.time += dt * speed * def.states[run.state].speed;
    if (run.next >= 0) {
      run.nextTime += dt * speed * def.states[run.next].speed;
      // Clip times scale with speed but the transition's duration doesn't. At speed 2, a
      // 0.25-second transition still takes 0.25 seconds of dt, while the target (state speed 1)
      // reaches 0.5.
      run.transElapsed += dt;
      // The target keeps the time it gathered during the transition, so its clip doesn't restart.
      // The tolerance absorbs float rounding in the summed dt.
      if (run.transElapsed + 1e-6f >= run.transDuration) Enter(l, run.next, run.nextTime);
    } else {
      const AnimatorState& cur = def.states[run.state];
      const float normalized = run.time / LengthOf(cur);
      // Pass 0 takes "Any" transitions, pass 1 those from the current state; within a pass, list
      // order is priority and the first match wins.
      for (int pass = 0; pass < 2; ++pass) {  // "Any" transitions first
        bool fired = false;
        for (const auto& t : def.transitions) {
          const bool any = t.from == "Any";
          if ((pass == 0) != any || (!any && t.from != cur.name)) continue;
          const int to = c->FindState(l, t.to);
          // An "Any" transition into the current state is skipped, or it would restart that state
          // each frame its conditions held.
          if (to < 0 || (any && to == run.state)) continue;
          if (!t.hasExitTime && t.conditions.empty()) continue;  // would fire every frame
          // With a 2-second clip, exitTime 0.75 is reached at 1.5 seconds. As the time isn't
          // wrapped, it stays reached on later loops.
          if (t.hasExitTime && normalized + 1e-6f < t.exitTime) continue;
          if (!ConditionsHold(t)) continue;
          ConsumeTriggers(t);
          if (t.duration <= 0) {
            Enter(l, to, 0);
          } else {
            run.next = to;
            run.nextTime = 0;
            run.transElapsed = 0;
            run.transDuration = t.duration;
          }
          fired = true;
          break;
        }
        if (fired) break;
      }
    }
    // The target is shown from the frame its transition starts; poses aren't blended. Layers
    // sample in order, so a later layer overwrites properties both animate.
    const int shown = run.next >= 0 ? run.next : run.state;
    if (AnimationClip* clip = ClipOf(def.states[shown])) clip->Sample(gameObject(), run.next >= 0 ? run.nextTime : run.time);
  }
}

void Animator::Update() { Advance(static_cast<float>(Time::deltaTime())); }

}  // namespace engine
