/*
 * Describes layered state machines as plain data that Animator interprets. A controller holds
 * parameters and layers; a layer holds states and the transitions between them, and a transition
 * holds conditions on parameters. These links are names, not pointers, looked up while the machine
 * runs, so renaming a state or parameter means renaming its uses too. An override controller wraps
 * a controller and swaps clips without touching its states.
 */
#pragma once
// The state machine an Animator runs, authored as a data asset.
#include <map>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/content/assets.h"

namespace engine {

// The type decides which value of a parameter is live; Animator's accessors refuse a parameter of
// another type.
enum class AnimatorParameterType { Float, Int, Bool, Trigger };
// If and IfNot read the bool value and ignore the threshold. The others compare numerically, with
// a bool or trigger counting as 1 or 0, so Greater 0.5 holds for a set trigger.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

template <>
struct EnumNames<AnimatorParameterType> {
  // The table is a function-local static, so the returned pointer stays valid until program exit.
  // Animator takes type names for its warnings from here.
  static const std::vector<std::pair<AnimatorParameterType, const char*>>* Get() {
    static const std::vector<std::pair<AnimatorParameterType, const char*>> n = {
        {AnimatorParameterType::Float, "Float"}, {AnimatorParameterType::Int, "Int"},
        {AnimatorParameterType::Bool, "Bool"}, {AnimatorParameterType::Trigger, "Trigger"}};
    return &n;
  }
};
template <>
struct EnumNames<AnimatorConditionMode> {
  static const std::vector<std::pair<AnimatorConditionMode, const char*>>* Get() {
    static const std::vector<std::pair<AnimatorConditionMode, const char*>> n = {
        {AnimatorConditionMode::If, "If"},         {AnimatorConditionMode::IfNot, "IfNot"},
        {AnimatorConditionMode::Greater, "Greater"}, {AnimatorConditionMode::Less, "Less"},
        {AnimatorConditionMode::Equals, "Equals"}, {AnimatorConditionMode::NotEqual, "NotEqual"}};
    return &n;
  }
};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  // All three defaults are copied when an Animator initialises, and the one matching `type`
  // matters. A trigger with defaultBool true starts out set.
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
  static void Reflect(Reflector<AnimatorParameter>& r) {
    r.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultInt", &AnimatorParameter::defaultInt)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
  }
};

// One test on a parameter; a transition needs all of its conditions to hold at once.
struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  static void Reflect(Reflector<AnimatorCondition>& r) {
    r.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
  }
};

struct AnimatorTransition {
  std::string from;  // a state name, or "Any"
  std::string to;
  std::vector<AnimatorCondition> conditions;
  // When set, the exit time must be reached and the conditions must hold too. When unset, a
  // transition without conditions never fires.
  bool hasExitTime = false;
  // Values above 1 wait for later loops: 2.5 on a 2-second clip means 5 seconds.
  float exitTime = 1;   // normalized time of the source state
  // At 0 or less the target becomes current at once.
  float duration = 0;   // seconds the source keeps reporting as current
  static void Reflect(Reflector<AnimatorTransition>& r) {
    r.Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("duration", &AnimatorTransition::duration);
  }
};

struct AnimatorState {
  std::string name;
  Ref<AnimationClip> clip;  // none: an empty state one second long
  // Multiplied with the Animator's speed: 2 here and 0.5 there plays at normal rate.
  float speed = 1;
  static void Reflect(Reflector<AnimatorState>& r) {
    r.Field("name", &AnimatorState::name).Field("clip", &AnimatorState::clip).Field("speed", &AnimatorState::speed);
  }
};

struct AnimatorLayer {
  // Forms the first part of the full path, as in "Base Layer.Idle" for a state "Idle".
  std::string name = "Base Layer";
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorState> states;
  // Order matters: of those able to fire, "Any" entries go first, then the earliest listed.
  std::vector<AnimatorTransition> transitions;
  static void Reflect(Reflector<AnimatorLayer>& r) {
    r.Field("name", &AnimatorLayer::name)
        .Field("defaultState", &AnimatorLayer::defaultState)
        .Field("states", &AnimatorLayer::states)
        .Field("transitions", &AnimatorLayer::transitions);
  }
};

class AnimatorController : public ScriptableObject {
  KL_ASSET(AnimatorController, ScriptableObject)

 public:
  std::vector<AnimatorParameter> parameters;
  // Animators hold layer and state indexes into this, so sizes and order must not change while one
  // is running it.
  std::vector<AnimatorLayer> layers;

  int FindState(size_t layer, const std::string& name) const;  // -1 when missing
  static void Reflect(Reflector<AnimatorController>& r) {
    r.Field("parameters", &AnimatorController::parameters).Field("layers", &AnimatorController::layers);
  }
};

// A controller with some clips swapped, by the original clip's name.
class AnimatorOverrideController : public ScriptableObject {
  KL_ASSET(AnimatorOverrideController, ScriptableObject)

 public:
  // May be empty: the Animator then runs its own controller, still with these overrides.
  Ref<AnimatorController> controller;
  // Keyed by clip name, so one entry replaces the clip in every state that uses a clip of that
  // name.
  std::map<std::string, Ref<AnimationClip>> overrides;

  void SetClip(const std::string& originalName, AnimationClip* clip);
  // The clip that plays in place of `original` (itself when not overridden).
  AnimationClip* Resolve(AnimationClip* original) const;
  // The override for a name, else the controller's clip of that name; null when none.
  AnimationClip* GetClip(const std::string& name) const;
  // Length of GetClip(name); 0 (logged) when there is none.
  float ClipLength(const std::string& name) const;

  static void Reflect(Reflector<AnimatorOverrideController>& r) {
    r.Field("controller", &AnimatorOverrideController::controller)
        .Field("overrides", &AnimatorOverrideController::overrides);
  }
};

}  // namespace engine
