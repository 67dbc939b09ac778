#pragma once
// Components: the behaviour and data placed on game objects. The frame loop calls the
// lifecycle hooks below; override the ones a component needs.
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
  KL_COMPONENT(Component, Object)

 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  void setName(std::string n) override;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  // Every component has an enabled flag; for a plain Component the frame loop ignores it.
  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  // Enabled on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Queries forwarded to the game object.
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;

  // A routine owned by this component: stopped when the component is disabled or destroyed
  // (its object deactivated included). Starting one while inactive logs and does nothing.
  // `make` is called at once and returns the routine's Task; it is kept alive as long as the
  // routine, so a coroutine lambda may use its captures after it first waits.
  template <class F>
  bool StartRoutine(F&& make) {
    if (!CanStartRoutine()) return false;
    std::erase_if(routines_, [](const Routine& r) { return r.task.IsCompleted(); });
    auto state = std::make_shared<RoutineState>();
    auto holder = std::make_shared<std::decay_t<F>>(std::forward<F>(make));
    Task<void> t = (*holder)();
    if (t.IsCompleted()) return true;
    t.AttachRoutine(state);
    routines_.push_back({std::move(state), std::move(t), std::move(holder)});
    return true;
  }
  void StopAllRoutines();
  size_t RunningRoutineCount() const;

  bool awoken() const { return awoken_; }
  bool pendingDestroy() const { return pendingDestroy_; }
  bool started() const { return started_; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Runtime;
  bool CanStartRoutine() const;
  struct Routine {
    std::shared_ptr<RoutineState> state;
    Task<void> task;
    std::shared_ptr<void> callable;
  };
  GameObject* gameObject_ = nullptr;  // handle-guard: owner link, the object outlives its components
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledLive_ = false;     // OnEnable delivered and not yet OnDisable
  bool pendingDestroy_ = false;
  bool inStartQueue_ = false;
  bool live_ = false;
  // Place in the frame loop's list of each hook the type overrides (Update, LateUpdate,
  // FixedUpdate); -1 when not listed.
  int hookIndex_[3] = {-1, -1, -1};
  std::vector<Routine> routines_;
};

// Behaviour is kept as a name for parity with content files; every component can be enabled.
class Behaviour : public Component {
  KL_COMPONENT(Behaviour, Component)
};

}  // namespace engine

// Last, so that any file declaring a component also sees how its reflection is built.
#include "engine/content/serialize.h"  // IWYU pragma: export
