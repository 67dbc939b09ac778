/*
 * Judges a tap on the object as right or wrong, plays the matching flash and tells the TaskSelect
 * above. Success and Fail close an item to further judging, and the task reads or sets the same
 * flags when it checks or fails the level. Both outcomes end in Selected, which returns the colour
 * to white and may change the sprite.
 */
#include "games/tasks/toolkit/select/select_item.h"

#include "engine/device/device.h"
#include "frameworks/utility/timeout.h"
#include "games/tasks/toolkit/select/task_select.h"

namespace games::tasks {

KL_REGISTER(SelectItem)

using frameworks::utility::Timeout;

void SelectItem::Awake() {
  _taskSelect = GetComponentInParent<TaskSelect>(true);
  _spriteRenderer = GetComponent<engine::SpriteRenderer>();
  _anim.emplace(this, true);
  Moving = {0, 0, 0};
  Colorize = engine::Color::white();
  // An object that need not be found counts as done from the start, so CheckObjects waits only for
  // the Required ones.
  Success = !Required;
  if (Required && Activate) Activate->SetActive(false);
}

void SelectItem::Activates() {
  if (!Activate) return;
  Activate->SetActive(true);
  // A duration of 0 leaves the object shown for good.
  if (ActivateDuration == 0) return;
  Timeout::Set(this, ActivateDuration, [a = Activate] {
    if (a) a->SetActive(false);
  });
}

void SelectItem::OnMouseDown() {
  if (_taskSelect && _taskSelect->LevelChanging()) return;
  // Runs ahead of the Success and Fail tests, so tapping a found object again shows its Activate
  // object again.
  if (Required || !OnlyIfRequired) Activates();
  if (Required) {
    if (Success || Fail) return;
    if (setTopOnSelect && _spriteRenderer) _spriteRenderer->sortingOrder = 2;
    if (_anim) {
      _anim->Scale(0.9f, 1.2f, 0.3f, _anim->BounceCurve());
      // Green appears at once and Selected then fades it to white over 0.5 s, which makes the
      // flash.
      _anim->SetColor(engine::Color(0, 1, 0, 1));
    }
    Success = true;
    Selected();
    // The linked item is marked before the single CheckObjects below, so one tap can complete both
    // but lights at most one star.
    if (SelectToo) {
      SelectToo->Success = true;
      if (childSetActive && SelectToo->gameObject()->childCount() > 0) SelectToo->gameObject()->GetChild(0)->SetActive(true);
      SelectToo->Selected();
    }
    if (_taskSelect) _taskSelect->CheckObjects();
    return;
  }
  if (Fail) return;
  if (_anim) {
    _anim->Scale(0.9f, 0.5f, 0.3f, _anim->BounceCurve());
    _anim->SetColor(engine::Color(1, 0, 0, 1));
  }
  engine::Device::Platform().Vibrate();
  // Set here as well as by the task, so the item reacts only once even without a TaskSelect above
  // it.
  Fail = true;
  Selected();
  if (_taskSelect) _taskSelect->Fail();
}

void SelectItem::Selected() {
  if (!_anim) return;
  if (Scaling) _anim->Scale(1.f, 1.2f, 0.2f);
  _anim->Colorize(engine::Color::white(), 0.5f);
  if (!ChangeSprite) return;
  // Timed to the 0.5 s fade, so the new sprite appears when the colour is back to white.
  Timeout::Set(this, 0.5f, [self = engine::Ref<SelectItem>(this)] {
    if (self && self->_spriteRenderer) self->_spriteRenderer->sprite = self->ChangeSprite;
  });
}

void SelectItem::Reflect(engine::Reflector<SelectItem>& r) {
  r.Field("childSetActive", &SelectItem::childSetActive);
  r.Field("setTopOnSelect", &SelectItem::setTopOnSelect);
  r.Field("Required", &SelectItem::Required);
  r.Field("Scaling", &SelectItem::Scaling);
  r.Field("Moving", &SelectItem::Moving);
  r.Field("Colorize", &SelectItem::Colorize);
  r.Field("ChangeSprite", &SelectItem::ChangeSprite);
  r.Field("Activate", &SelectItem::Activate);
  r.Field("OnlyIfRequired", &SelectItem::OnlyIfRequired);
  r.Field("ActivateDuration", &SelectItem::ActivateDuration);
  r.Field("SelectToo", &SelectItem::SelectToo);
}

}  // namespace games::tasks
