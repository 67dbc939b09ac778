/*
 * Flips an item's selection on a tap and shows it by scale and mark; the task later compares
 * Success with Required.
 */
#include "games/tasks/toolkit/collect/collect_item.h"

#include "games/tasks/toolkit/level_task.h"

namespace games::tasks {

KL_REGISTER(CollectItem)

void CollectItem::Awake() {
  _anim.emplace(this, true);
  // A non-required item keeps its authored mark until first pressed.
  if (Required && Activate) Activate->SetActive(false);
}

void CollectItem::OnMouseDown() {
  // Taps are ignored while the level above is changing, so the selection can't alter
  // mid-transition.
  if (LevelTask::LevelChangingAbove(this)) return;
  Success = !Success;
  Selected(Success);
}

// Changes only the looks. Success is set by the caller beforehand.
void CollectItem::Selected(bool val) {
  if (Scaling && _anim) {
    if (val)
      _anim->Scale(1.f, 1.2f, 0.2f);
    else
      _anim->Scale(1.2f, 1.f, 0.2f);
  }
  if (Activate) Activate->SetActive(val);
}

void CollectItem::Reflect(engine::Reflector<CollectItem>& r) {
  r.Field("Required", &CollectItem::Required);
  r.Field("Scaling", &CollectItem::Scaling);
  r.Field("Activate", &CollectItem::Activate);
}

}  // namespace games::tasks
