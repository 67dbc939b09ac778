/*
 * Passes taps on a cover to the task and gives it the means to attach the hidden object or switch
 * the collider.
 */
#include "games/tasks/toolkit/confuse/confuse_item.h"

#include "games/tasks/toolkit/confuse/task_confuse.h"

namespace games::tasks {

KL_REGISTER(ConfuseItem)

void ConfuseItem::Awake() {
  _taskConfuse = GetComponentInParent<TaskConfuse>(true);
  _collider = GetComponent<engine::Collider2D>();
  Anim.emplace(this, true);
  Parented(true);
  // Covers start untappable; the task enables them once its swaps are over.
  Enable(false);
}

void ConfuseItem::OnMouseDown() {
  if (!_taskConfuse || _taskConfuse->IsComplete() || Selected) return;
  _taskConfuse->Selected(this);
}

void ConfuseItem::Parented(bool attach) {
  // An empty cover has nothing to attach, so both directions do nothing.
  if (!Object) return;
  Object->SetParent(attach ? gameObject() : gameObject()->parent(), true);
}

void ConfuseItem::Enable(bool on) {
  if (_collider) _collider->setEnabled(on);
}

void ConfuseItem::Reflect(engine::Reflector<ConfuseItem>& r) {
  r.Field("Object", &ConfuseItem::Object);
  r.Field("LookMove", &ConfuseItem::LookMove);
}

}  // namespace games::tasks
