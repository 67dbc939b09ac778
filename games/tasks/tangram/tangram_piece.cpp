/*
 * Lets a puzzle piece be dragged by the pointer and either locks it into its required field or
 * springs it home. OnEnable records the home position and sorting orders, which the mouse handlers
 * restore after a failed drop. Releasing over the right field calls Place, which marks the piece
 * paired, animates it to its final pose and notifies the TaskTangram above. Once IsPaired is set,
 * the mouse handlers ignore the piece.
 */
#include "games/tasks/tangram/tangram_piece.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/physics_2d.h"
#include "frameworks/utility/timeout.h"
#include "games/tasks/tangram/task_tangram.h"
#include "games/tasks/toolkit/pointer_world.h"

namespace games::tasks::tangram {

KL_REGISTER(TangramField)
KL_REGISTER(TangramPiece)

using frameworks::utility::Timeout;

namespace {

// Has to be above the resting orders of the other pieces for the dragged one to be drawn over
// them.
constexpr int kDragOrder = 20;

}  // namespace

float TangramPiece::ShortestTurn(float from, float to) {
  // The result lies above -180 and up to 180. From 350 to 10 the difference is -340, which becomes
  // 20; from 10 to 350 it is 340, which becomes -20. An exact half turn comes out as 180 either
  // way.
  float d = std::fmod(to - from, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

void TangramPiece::OnEnable() {
  collider = GetComponent<engine::Collider2D>();
  if (!collider) engine::Log::Error("TangramPiece: " + gameObject()->name() + " has no 2D collider");
  // Without a required field there is no socket, so no drop fits and the piece returns home each
  // time.
  socketCollider = requiredField ? requiredField->GetComponent<engine::Collider2D>() : nullptr;
  _spriteRenderer1 = GetComponent<engine::SpriteRenderer>();
  if (_spriteRenderer1) _spriteSo1 = _spriteRenderer1->sortingOrder;
  _spriteRenderer2 = {};
  if (gameObject()->childCount() > 0) _spriteRenderer2 = gameObject()->GetChild(0)->GetComponent<engine::SpriteRenderer>();
  if (_spriteRenderer2) _spriteSo2 = _spriteRenderer2->sortingOrder;
  _taskTangram = GetComponentInParent<TaskTangram>(true);
  _anim.emplace(this, false);
  // Home is wherever the piece stands when enabled; its z is also the base depth for dragging.
  _initialPosition = transform()->position();
}

void TangramPiece::SetOrders(int first, int second) {
  if (_spriteRenderer1) _spriteRenderer1->sortingOrder = first;
  if (_spriteRenderer2) _spriteRenderer2->sortingOrder = second;
}

void TangramPiece::OnMouseEnter() {
  if (IsPaired || notPlayAnim || !_anim) return;
  // The offset is added to the home z by OnMouseDrag, so hovering also shifts the depth at which
  // the piece is dragged.
  _order = -0.25f;
  _anim->Scale(1.05f, 0.1f);
}

void TangramPiece::OnMouseExit() {
  if (IsPaired || notPlayAnim || !_anim) return;
  _order = 0;
  _anim->Scale(1.f, 0.1f);
}

void TangramPiece::OnMouseDown() {
  if (IsPaired || !_anim) return;
  SetOrders(kDragOrder, kDragOrder);
  // A card on a UI sheet has no sorting order: it is drawn on top by coming last.
  if (!_spriteRenderer1 && transform()->parent()) transform()->SetAsLastSibling();
  const engine::Vector2 p = PointerWorld();
  const engine::Vector3 pos = transform()->position();
  // Keeps the grabbed point under the pointer. A piece at x 3 grabbed at 2.5 has offset 0.5, so
  // moving the pointer to 4 puts the piece at 4.5 instead of jumping its centre to the pointer.
  _mouseOffset = {pos.x - p.x, pos.y - p.y, 0};
  if (opacity) _anim->Colorize(0.75f, 1.f);
  // Applies the drag depth at once, without waiting for the pointer to move.
  OnMouseDrag();
}

void TangramPiece::OnMouseDrag() {
  if (IsPaired || !_anim) return;
  const engine::Vector2 p = PointerWorld();
  // An instant move replaces a spring home still on its way.
  _anim->Move(engine::Vector3(p.x + _mouseOffset.x, p.y + _mouseOffset.y, _initialPosition.z + _order), 0.f);
}

void TangramPiece::OnMouseUp() {
  if (IsPaired || !_anim) return;
  SetOrders(_spriteSo1, _spriteSo2);
  if (opacity) _anim->Colorize(1.f, 0.2f);
  bool fits = false;
  if (collider && socketCollider) {
    const std::vector<engine::Collider2D*> touching = engine::Physics2D::OverlapColliderAll(collider.get());
    // Touching is enough, but only the required field's own collider counts; overlapping another
    // field sends the piece home.
    fits = std::find(touching.begin(), touching.end(), socketCollider.get()) != touching.end();
  }
  if (fits) {
    Place();
    return;
  }
  _anim->Move(_initialPosition, 0.5f, _anim->SpringCurve());
}

void TangramPiece::Place() {
  _order = 0;
  // Set before any animation starts, so a press during the flight cannot grab the piece again, and
  // before the task is told to check its pieces.
  IsPaired = true;
  if (requiredField) requiredField->pairedPieces.emplace_back(this);
  engine::Vector3 scaleTarget{1, 1, 1};
  const engine::Vector3 pos = transform()->position();
  if (engine::Transform* target = setTransformWhenDrop.get()) {
    const engine::Vector3 to = target->position();
    // A zero curve means a straight move, which starts at the target's depth right away.
    if (curveTrajectory == engine::Vector3(0, 0, 0)) {
      _anim->Move(engine::Vector3(pos.x, pos.y, to.z), to, 0.5f);
    } else {
      _anim->MoveArc(pos, pos + curveTrajectory, to, 1.f);
      // Halfway through the one-second arc the piece takes the target's depth. The piece may be
      // gone by then, so the callback holds a Ref and tests it.
      Timeout::Set(this, 0.5f, [self = engine::Ref<TangramPiece>(this), z = to.z] {
        if (self && self->_anim) self->_anim->SetPositionZ(z);
      });
    }
    // The shorter way round, ending on the target's own angle.
    const float from = transform()->eulerAngles().z;
    // From 350 to a target at 10 this turns to 370, the same angle as 10, instead of spinning back
    // through 340 degrees.
    _anim->Rotate(from, from + ShortestTurn(from, target->eulerAngles().z), 0.5f);
    scaleTarget = target->localScale();
  } else {
    // Drops the hover depth. With alignPieces off, the piece otherwise stays where it was
    // released.
    _anim->SetPositionZ(_initialPosition.z);
    if (requiredField && requiredField->alignPieces) {
      const engine::Vector3 f = requiredField->transform()->position();
      _anim->Move(engine::Vector3(f.x, f.y, _initialPosition.z), 0.25f, _anim->SpringCurve());
    }
  }
  if (requiredField && requiredField->parentPieces) {
    Timeout::Set(this, 0.2f, [self = engine::Ref<TangramPiece>(this), field = requiredField] {
      if (self && field) self->transform()->SetParent(field->transform(), true);
    });
  }
  // Also undoes the hover enlargement: the scale goes to 1, or to the target's own scale when
  // there is one.
  _anim->Scale(scaleTarget, 0.2f);
  // Called while the animations are still running, so the piece's position is not yet final at
  // this point.
  if (_taskTangram) _taskTangram->CheckTangramPieces();
  if (activate) activate->SetActive(true);
}

void TangramPiece::Reflect(engine::Reflector<TangramPiece>& r) {
  r.Field("notPlayAnim", &TangramPiece::notPlayAnim);
  r.Field("requiredField", &TangramPiece::requiredField);
  r.Field("opacity", &TangramPiece::opacity);
  r.Field("setTransformWhenDrop", &TangramPiece::setTransformWhenDrop);
  r.Field("curveTrajectory", &TangramPiece::curveTrajectory);
  r.Field("activate", &TangramPiece::activate);
}

}  // namespace games::tasks::tangram
