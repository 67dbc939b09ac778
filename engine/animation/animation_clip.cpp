/*
 * Applies a clip's curves and sprite keys to an object tree at a given time. Sample wraps the
 * time, evaluates each usable curve and gathers the values per target transform in a Pending, then
 * writes each touched property once. Channels without a curve keep the target's current value.
 * Colours and sprites go through AnimationBindings, and sprite keys are applied last.
 */
#include "engine/animation/animation_clip.h"

#include <cmath>
#include <cstring>

#include "engine/animation/animation_bindings.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

KL_REGISTER(engine::AnimationClip)

namespace engine {

namespace {

enum class Prop { Position, Scale, Euler, Rotation, Color, Active, Unknown };

// Splits at the last dot: "localPosition.y" gives Position with axis 1, "color.a" gives Color with
// axis 3. A name without a dot is accepted only when it is "active".
Prop Parse(const std::string& p, int& axis) {
  axis = 0;
  const auto dot = p.rfind('.');
  const std::string head = dot == std::string::npos ? p : p.substr(0, dot);
  const std::string tail = dot == std::string::npos ? "" : p.substr(dot + 1);
  if (head == "active" || p == "active") return Prop::Active;
  static const char* const kAxes = "xyz";
  static const char* const kChannels = "rgba";
  // An empty tail must stop here: its first character reads as the terminator, which strchr would
  // find at the end of the axis names, giving an index past the last axis.
  if (tail.size() != 1) return Prop::Unknown;
  if (head == "color") {
    const char* c = std::strchr(kChannels, tail[0]);
    if (!c) return Prop::Unknown;
    axis = static_cast<int>(c - kChannels);
    return Prop::Color;
  }
  if (head == "localRotation") {
    static const char* const kQuat = "xyzw";
    const char* q = std::strchr(kQuat, tail[0]);
    if (!q) return Prop::Unknown;
    axis = static_cast<int>(q - kQuat);
    return Prop::Rotation;
  }
  const char* a = std::strchr(kAxes, tail[0]);
  if (!a) return Prop::Unknown;
  axis = static_cast<int>(a - kAxes);
  if (head == "localPosition") return Prop::Position;
  if (head == "localScale") return Prop::Scale;
  if (head == "localEulerAngles") return Prop::Euler;
  return Prop::Unknown;
}

// Per target: the channels the clip sets this sample, written once.
struct Pending {
  Transform* t = nullptr;  // handle-guard: within one sample
  Vector3 pos{0}, scale{0}, euler{0};
  float color[4] = {0, 0, 0, 0};
  float rot[4] = {0, 0, 0, 1};
  // These flags tell a channel set to 0 from one the clip leaves alone; active uses -1 for the
  // same purpose.
  bool hasPos[3] = {}, hasScale[3] = {}, hasEuler[3] = {}, hasColor[4] = {}, hasRot[4] = {};
  int active = -1;
};

}  // namespace

// With length 2 and loop on, 5 gives 1 and -0.5 gives 1.5, because fmod keeps the sign of the
// time. With loop off, 5 gives 2 and -0.5 gives 0.
float AnimationClip::WrapTime(float time) const {
  if (length <= 0) return 0;
  if (loop) {
    float w = std::fmod(time, length);
    return w < 0 ? w + length : w;
  }
  return std::clamp(time, 0.0f, length);
}

void AnimationClip::Sample(GameObject* root, float time) const {
  if (!root) return;
  const float t = WrapTime(time);
  std::vector<Pending> pending;
  // Finds or adds the entry for a path; two paths that reach the same transform share one. A later
  // push_back can move the entries, so the pointer is used only within one curve's turn.
  auto at = [&](const std::string& path) -> Pending* {
    Transform* tr = path.empty() ? root->transform() : root->transform()->Find(path);
    if (!tr) {
      // The flag is shared with the unknown-property warning below, so repeated sampling does not
      // flood the log.
      if (!warned_) {
        warned_ = true;
        Log::Warningf("animation clip \"{}\": no child \"{}\"", name(), path);
      }
      return nullptr;
    }
    for (auto& p : pending)
      if (p.t == tr) return &p;
    pending.push_back({});
    pending.back().t = tr;
    return &pending.back();
  };
  for (const ClipCurve& c : curves) {
    if (c.curve.length() == 0) continue;
    int axis = 0;
    const Prop prop = Parse(c.property, axis);
    if (prop == Prop::Unknown) {
      if (!warned_) {
        warned_ = true;
        Log::Warningf("animation clip \"{}\": unknown property \"{}\"", name(), c.property);
      }
      continue;
    }
    Pending* p = at(c.path);
    if (!p) continue;
    const float v = c.curve.Evaluate(t);
    switch (prop) {
      case Prop::Position: p->pos[axis] = v; p->hasPos[axis] = true; break;
      case Prop::Scale: p->scale[axis] = v; p->hasScale[axis] = true; break;
      case Prop::Euler: p->euler[axis] = v; p->hasEuler[axis] = true; break;
      case Prop::Rotation: p->rot[axis] = v; p->hasRot[axis] = true; break;
      case Prop::Color: p->color[axis] = v; p->hasColor[axis] = true; break;
      case Prop::Active: p->active = v > 0.5f ? 1 : 0; break;
      case Prop::Unknown: break;
    }
  }
  for (Pending& p : pending) {
    Transform* tr = p.t;
    auto merge = [](Vector3 cur, const Vector3& v, const bool* has) {
      for (int i = 0; i < 3; ++i)
        if (has[i]) cur[i] = v[i];
      return cur;
    };
    if (p.hasPos[0] || p.hasPos[1] || p.hasPos[2]) tr->setLocalPosition(merge(tr->localPosition(), p.pos, p.hasPos));
    if (p.hasScale[0] || p.hasScale[1] || p.hasScale[2]) tr->setLocalScale(merge(tr->localScale(), p.scale, p.hasScale));
    if (p.hasEuler[0] || p.hasEuler[1] || p.hasEuler[2])
      tr->setLocalEulerAngles(merge(tr->localEulerAngles(), p.euler, p.hasEuler));
    if (p.hasRot[0] || p.hasRot[1] || p.hasRot[2] || p.hasRot[3]) {
      // Keyed per component, so between keys the quaternion is interpolated and renormalised.
      Quaternion q = tr->localRotation();
      float* c[4] = {&q.x, &q.y, &q.z, &q.w};
      for (int i = 0; i < 4; ++i)
        if (p.hasRot[i]) *c[i] = p.rot[i];
      const float len = glm::length(q);
      // A quaternion of almost zero length cannot be normalised, so the current rotation is kept.
      if (len > 1e-6f) tr->setLocalRotation(q / len);
    }
    if (p.hasColor[0] || p.hasColor[1] || p.hasColor[2] || p.hasColor[3]) {
      Color col;
      // Read first so that a clip driving only alpha keeps the current red, green and blue.
      AnimationBindings::GetColor(tr->gameObject(), col);
      float* ch[4] = {&col.r, &col.g, &col.b, &col.a};
      for (int i = 0; i < 4; ++i)
        if (p.hasColor[i]) *ch[i] = p.color[i];
      AnimationBindings::SetColor(tr->gameObject(), col);
    }
    if (p.active >= 0) tr->gameObject()->SetActive(p.active == 1);
  }
  // Sprite swaps: the last key at or before the time, per path.
  for (size_t i = 0; i < sprites.size(); ++i) {
    const SpriteKey& k = sprites[i];
    // With keys at 0, 1 and 2 and t at 1.5, the key at 2 is still ahead and the one at 0 is
    // superseded, so the key at 1 is applied. Before a path's first key its sprite is left alone;
    // of keys with equal times, the last in the list wins.
    if (k.time > t) continue;
    bool later = false;
    for (const SpriteKey& o : sprites)
      if (o.path == k.path && o.time <= t && o.time > k.time) later = true;
    if (later) continue;
    Transform* tr = k.path.empty() ? root->transform() : root->transform()->Find(k.path);
    if (tr) AnimationBindings::SetSprite(tr->gameObject(), k.sprite.get());
  }
}

}  // namespace engine
