#pragma once
// Runs an AnimatorController on its object: parameters, transitions and clip sampling, once per
// Update on scaled time. Disabled = frozen where it is.
#include <set>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

struct AnimatorStateInfo {
  int shortNameHash = 0;
  int fullPathHash = 0;  // "<layer name>.<state name>"
  float normalizedTime = 0;
  float length = 0;
  float speed = 1;
  bool loop = false;
  bool IsName(const std::string& name) const;
};

class Animator : public Component {
  KL_COMPONENT(Animator, Component)

 public:
  Ref<AnimatorController> controller;
  Ref<AnimatorOverrideController> overrideController;  // when set, its controller runs with its clips
  float speed = 1;

  // CRC-32 of the name, as a signed int.
  static int StringToHash(const std::string& name);

  void SetBool(const std::string& name, bool v);
  void SetBool(int hash, bool v);
  bool GetBool(const std::string& name);
  bool GetBool(int hash);
  void SetTrigger(const std::string& name);
  void SetTrigger(int hash);
  void ResetTrigger(const std::string& name);
  void ResetTrigger(int hash);
  void SetInteger(const std::string& name, int v);
  void SetInteger(int hash, int v);
  int GetInteger(const std::string& name);
  int GetInteger(int hash);
  void SetFloat(const std::string& name, float v);
  void SetFloat(int hash, float v);
  float GetFloat(const std::string& name);
  float GetFloat(int hash);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
  bool IsInTransition(int layer);
  // Jumps to a state at once (no transition).
  void Play(const std::string& state, int layer = 0, float normalizedTime = 0);

  void SetController(AnimatorController* c);
  void SetOverrideController(AnimatorOverrideController* o);
  AnimatorController* runtimeController() const;

  // One evaluation of `dt` seconds (Update does this with the frame's delta).
  void Advance(float dt);
  void Update() override;

  static void Reflect(Reflector<Animator>& r) {
    r.Field("controller", &Animator::controller)
        .Field("overrideController", &Animator::overrideController)
        .Field("speed", &Animator::speed)
        // Controls may set a trigger from content (an intro's button starts its way out).
        .Method("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger));
  }

 private:
  struct Param {
    int hash;
    std::string name;
    AnimatorParameterType type;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct LayerRun {
    int state = -1;
    float time = 0;
    int next = -1;  // target of a running transition
    float nextTime = 0;
    float transElapsed = 0;
    float transDuration = 0;
  };
  bool EnsureInit();
  // `label` names the parameter in the warning for an unknown one (null: by hash).
  Param* Find(int hash, AnimatorParameterType want, const std::string* label = nullptr);
  AnimationClip* ClipOf(const AnimatorState& s) const;
  float LengthOf(const AnimatorState& s) const;
  bool ConditionsHold(const AnimatorTransition& t);
  void ConsumeTriggers(const AnimatorTransition& t);
  void Enter(size_t layer, int state, float time);

  const AnimatorController* initFor_ = nullptr;  // handle-guard: identity only, compared with initId_
  uint64_t initId_ = 0;
  std::vector<Param> params_;
  std::vector<LayerRun> layers_;
  std::set<int> warned_;
};

}  // namespace engine
