/*
 * Steps a picture through its Frames, one per tap, and has the TaskSwitch above check the level
 * after each step. The index moves at once while the sprite follows on a timer, and
 * _startNextFrame refuses further taps until the step is over.
 */
#include "games/tasks/toolkit/switch/switch_item.h"

#include "engine/core/log.h"
#include "frameworks/utility/timeout.h"
#include "games/tasks/toolkit/switch/task_switch.h"

namespace games::tasks {

KL_REGISTER(SwitchItem)

using frameworks::utility::Timeout;

void SwitchItem::Awake() {
  _taskSwitch = GetComponentInParent<TaskSwitch>(true);
  _anim.emplace(this, true);
  _render = GetComponent<engine::SpriteRenderer>();
  Success = DefaultIsRight;
  if (Frames.empty()) engine::Log::Error("SwitchItem: " + gameObject()->name() + " has no frames to show");
}

void SwitchItem::OnMouseDown() {
  if (_startNextFrame || !_taskSwitch || _taskSwitch->IsComplete() || _taskSwitch->inTransition || _taskSwitch->LevelChanging()) return;
  if (Frames.empty()) return;
  // The index has to move first, so that the checks after it run on the new frame even though it
  // is not drawn yet.
  SetNextFrame();
  CheckSuccess();
  _taskSwitch->CheckObjects();
}

void SwitchItem::SetNextFrame() {
  if (Frames.empty()) return;
  _startNextFrame = true;
  // Wraps around: three frames give 0, 1, 2 and then 0 again. The empty test above also prevents a
  // division by zero here.
  _activeFrame = (_activeFrame + 1) % static_cast<int>(Frames.size());
  if (_anim) _anim->Scale(1.f, 0.9f, 0.15f, _anim->BounceCurve());
  engine::Ref<SwitchItem> self(this);
  // Half of the 0.15 s scale animation, so the picture changes in the middle of it.
  Timeout::Set(this, 0.075f, [self] {
    if (self && self->_render && self->_activeFrame >= 0 && self->_activeFrame < static_cast<int>(self->Frames.size()))
      self->_render->sprite = self->Frames[self->_activeFrame];
  });
  // Ends 0.075 s after the animation does, so the next tap cannot overlap it.
  Timeout::Set(this, 0.225f, [self] {
    if (self) self->_startNextFrame = false;
  });
}

void SwitchItem::MoveUp() {
  if (Moving.x == 0 && Moving.y == 0 && Moving.z == 0) return;
  // The move starts 0.4 s after the call and ends at about 0.9 s.
  Timeout::Set(this, 0.4f, [self = engine::Ref<SwitchItem>(this)] {
    if (self && self->_anim) self->_anim->MoveAdd(self->Moving, 0.5f);
  });
}

void SwitchItem::Reflect(engine::Reflector<SwitchItem>& r) {
  r.Field("Frames", &SwitchItem::Frames);
  r.Field("RightFrame", &SwitchItem::RightFrame);
  r.Field("DefaultIsRight", &SwitchItem::DefaultIsRight);
  r.Field("Moving", &SwitchItem::Moving);
}

}  // namespace games::tasks
