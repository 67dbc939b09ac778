#pragma once
// A clip: keyed curves and sprite swaps on an object and its children, by child path.
// Curve properties: localPosition.x|y|z, localScale.x|y|z, localEulerAngles.x|y|z,
// localRotation.x|y|z|w (a quaternion), color.r|g|b|a, active (on when the value is above 0.5).
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/curve.h"

namespace engine {

class GameObject;

struct ClipCurve {
  std::string path;  // "" = the animated object; "Arm/Hand" = a descendant
  std::string property;
  AnimationCurve curve;
  static void Reflect(Reflector<ClipCurve>& r) {
    r.Field("path", &ClipCurve::path).Field("property", &ClipCurve::property).Field("curve", &ClipCurve::curve);
  }
};

struct SpriteKey {
  std::string path;
  float time = 0;
  Ref<Sprite> sprite;
  static void Reflect(Reflector<SpriteKey>& r) {
    r.Field("path", &SpriteKey::path).Field("time", &SpriteKey::time).Field("sprite", &SpriteKey::sprite);
  }
};

class AnimationClip : public ScriptableObject {
  KL_ASSET(AnimationClip, ScriptableObject)

 public:
  float length = 1;  // seconds
  bool loop = false;
  std::vector<ClipCurve> curves;
  std::vector<SpriteKey> sprites;

  // Places every bound property at `time` seconds (wrapped when looping, else clamped).
  void Sample(GameObject* root, float time) const;
  float WrapTime(float time) const;

  static void Reflect(Reflector<AnimationClip>& r) {
    r.Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("curves", &AnimationClip::curves)
        .Field("sprites", &AnimationClip::sprites);
  }

 private:
  mutable bool warned_ = false;  // one log line per clip for unbound paths
};

}  // namespace engine
