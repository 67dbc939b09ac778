/*
 * Passes taps to the TaskPair above and plays the picture's reactions: a pulse while it waits and
 * an exit once it is matched. The pulse is a routine that checks its serial every second, so
 * raising pulseSerial_ is what ends it.
 */
#include "games/tasks/toolkit/pair/pair_item.h"

#include "engine/async/awaitables.h"
#include "frameworks/utility/timeout.h"
#include "games/tasks/toolkit/pair/task_pair.h"

namespace games::tasks {

KL_REGISTER(PairItem)

void PairItem::Awake() {
  _taskPair = GetComponentInParent<TaskPair>(true);
  _anim.emplace(this, true);
}

void PairItem::OnMouseDown() {
  if (Paired || !_taskPair) return;
  _taskPair->Pressed(this);
}

void PairItem::Pulsing(bool on) {
  if (on) {
    pulsing_ = everPulsed_ = true;
    // A new serial also retires a loop that is still running, so repeated calls do not stack
    // pulses.
    const int serial = ++pulseSerial_;
    StartRoutine([this, serial]() -> engine::Task<void> {
      while (pulseSerial_ == serial) {
        if (_anim) _anim->Scale(1.f, 1.1f, 1.f, _anim->BounceCurve());
        co_await engine::WaitForSeconds(1);
      }
    });
    return;
  }
  // The second picture of a match usually arrives here without ever having pulsed, and has nothing
  // to stop.
  if (!everPulsed_) return;
  pulsing_ = false;
  ++pulseSerial_;
  if (_anim) {
    // The loop may be in mid-bounce, so the scale is put back to 1 by hand.
    _anim->StopAll();
    _anim->SetScale(1.f);
  }
}

void PairItem::Out() {
  // Has to precede the exit animations, because its StopAll would cut them off.
  Pulsing(false);
  if (Colorize && _anim) _anim->Colorize(ChangeColor, 0.5f);
  if (!Outro) {
    if (_anim) _anim->Scale(1.2f, 0.5f);
    return;
  }
  // Growth and fade start at 0.2 s and take 0.5 s, so the picture is gone about 0.7 s after the
  // match.
  frameworks::utility::Timeout::Set(this, 0.2f, [self = engine::Ref<PairItem>(this)] {
    if (!self) return;
    ++self->pulseSerial_;
    if (!self->_anim) return;
    self->_anim->Scale(1.5f, 0.5f);
    self->_anim->Colorize(0.f, 0.5f);
  });
}

void PairItem::Reflect(engine::Reflector<PairItem>& r) {
  r.Field("PairingWith", &PairItem::PairingWith);
  r.Field("Outro", &PairItem::Outro);
  r.Field("Colorize", &PairItem::Colorize);
  r.Field("ChangeColor", &PairItem::ChangeColor);
}

}  // namespace games::tasks
