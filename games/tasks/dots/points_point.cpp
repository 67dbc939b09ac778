/*
 * Pops a numbered dot up after a random delay of 0.5 to 1 s and, when its turn comes, passes the
 * tap to the parent task and shrinks the dot away.
 */
#include "games/tasks/dots/points_point.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "frameworks/utility/timeout.h"
#include "games/tasks/dots/task_points.h"

namespace games::tasks::dots {

KL_REGISTER(PointsPoint)

using frameworks::utility::Timeout;

void PointsPoint::Awake() {
  _text = GetComponentInChildren<engine::TextMesh3D>(true);
  if (_text) _text->text = std::to_string(Number);
  _anim.emplace(this, true);
  // Zero scale hides the dot until Start springs it up.
  _anim->SetScale(0.f);
}

void PointsPoint::Start() {
  _taskPoints = GetComponentInParent<TaskPoints>(true);
  Timeout::Set(this, engine::Random::Range(0.5f, 1.f), [self = engine::Ref<PointsPoint>(this)] {
    if (self && self->_anim) self->_anim->Scale(1.f, 0.5f, self->_anim->SpringCurve());
  });
}

void PointsPoint::OnMouseDown() {
  // With ActiveNumber at 0 only dot 1 passes; DrawLine raises it to 1, so dot 1 then fails and dot
  // 2 passes.
  if (!_taskPoints || Number != _taskPoints->ActiveNumber + 1) return;
  _taskPoints->DrawLine(this);
  if (_text) _text->color = _taskPoints->PointSecondColor;
  Timeout::Set(this, 0.25f, [self = engine::Ref<PointsPoint>(this)] {
    if (self && self->_anim) self->_anim->Scale(0.f, 0.25f);
  });
}

void PointsPoint::Reflect(engine::Reflector<PointsPoint>& r) { r.Field("Number", &PointsPoint::Number); }

}  // namespace games::tasks::dots
