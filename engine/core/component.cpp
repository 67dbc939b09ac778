/*
 * Ties a component to its game object: name, tag and transform are read through the owner, and
 * changes of the enabled flag become activation or deactivation there. Routines sit in routines_;
 * the destructor and StopAllRoutines both end them by marking the shared state stopped and handing
 * task and callable to Runtime.
 */
#include "engine/core/component.h"

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace engine {

KL_REGISTER(Component)
KL_REGISTER(Behaviour)

Component::~Component() {
  Runtime::RemoveLive(this);
  for (auto& r : routines_) {
    r.state->stopped = true;
    Runtime::Bury(std::move(r.task), std::move(r.callable));
  }
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
// Falls back to the component's own name_ while no game object owns it; setName, by contrast, does
// nothing then.
const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : name_; }
void Component::setName(std::string n) {
  if (gameObject_) gameObject_->setName(std::move(n));
}
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !pendingDestroy_;
}

void Component::setEnabled(bool value) {
  if (enabled_ == value) return;
  // Stored before activation, because ActivateComponent reads enabled_ to decide whether OnEnable
  // is due.
  enabled_ = value;
  if (!gameObject_ || !gameObject_->activeInHierarchy() || pendingDestroy_) return;
  if (value) {
    GameObject::ActivateComponent(this);
  } else {
    GameObject::DeactivateComponent(this);
  }
}

bool Component::CanStartRoutine() const {
  if (!isActiveAndEnabled()) {
    Log::Warning("Routine couldn't be started because " + name() + " is inactive or disabled");
    return false;
  }
  return true;
}

void Component::StopAllRoutines() {
  for (auto& r : routines_) {
    r.state->stopped = true;
    Runtime::Bury(std::move(r.task), std::move(r.callable));
  }
  routines_.clear();
}

size_t Component::RunningRoutineCount() const {
  size_t n = 0;
  for (const auto& r : routines_) n += r.task.IsCompleted() ? 0 : 1;
  return n;
}

}  // namespace engine
