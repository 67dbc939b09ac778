/*
 * Turns pointer drags into pairings between items and sockets. A press stores the offset from the
 * pointer to the item's home, drags apply it, and a release runs Drop, which ends in Pair or
 * GoHome. Pair keeps the links on both sides in step, moves home to the socket and lets the task
 * check the level. homeSerial_ ties these paths together: a delayed return takes effect only if
 * nothing has raised the number since.
 */
#include "games/tasks/toolkit/arrange/arrange_item.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "frameworks/utility/timeout.h"
#include "games/tasks/toolkit/arrange/task_arrange.h"
#include "games/tasks/toolkit/pointer_world.h"

namespace games::tasks {

KL_REGISTER(ArrangePosition)
KL_REGISTER(ArrangeItem)

namespace {

engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }

float Distance(engine::Vector2 a, engine::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void ArrangeItem::Awake() {
  _taskArrange = GetComponentInParent<TaskArrange>(true);
  _anim.emplace(this, false);
  if (Icon) _iconAnim.emplace(this, Icon->transform());
  _initialPosition = Flat(transform()->position());
}

// An item that begins within reach of a socket is paired without being touched. This relies on
// Awake having stored home first, as a miss sends the item there.
void ArrangeItem::Start() { Drop(); }

bool ArrangeItem::Blocked() const { return !_taskArrange || _taskArrange->AllArranged(); }

void ArrangeItem::OnMouseEnter() {
  if (Blocked()) return;
  if (_iconAnim) _iconAnim->Scale(1.05f, 0.2f);
}

void ArrangeItem::OnMouseExit() {
  if (Blocked()) return;
  if (_iconAnim) _iconAnim->Scale(1.f, 0.2f);
}

void ArrangeItem::OnMouseDown() {
  if (Blocked()) return;
  const engine::Vector2 p = PointerWorld();
  // Measured from home, not from where the item is now, so one caught on its way back jumps as if
  // picked up at home. Home (2, 1) and pointer (2.5, 1) give (-0.5, 0).
  _mouseOffset = {_initialPosition.x - p.x, _initialPosition.y - p.y};
  if (_iconAnim) _iconAnim->Scale(1.1f, 0.2f);
  if (_anim) _anim->Colorize(0.7f, 1.f);
  OnMouseDrag();
}

void ArrangeItem::OnMouseDrag() {
  if (Blocked()) return;
  ++homeSerial_;  // a grab cancels the pending return
  const engine::Vector2 p = PointerWorld();
  const engine::Vector3 to{p.x + _mouseOffset.x, p.y + _mouseOffset.y, 0};
  // An instant move replaces a return still on its way.
  if (_anim)
    _anim->Move(to, 0.f);
  else
    transform()->setPosition(to);
}

void ArrangeItem::OnMouseUp() {
  if (Blocked()) return;
  if (_iconAnim) _iconAnim->Scale(1.05f, 0.2f);
  if (_anim) _anim->Colorize(1.f, 0.2f);
  Drop();
  OnMouseExit();
}

void ArrangeItem::Drop() {
  if (!_taskArrange) return;
  const float shift = _taskArrange->DroppingShift;
  const engine::Vector2 pos = Flat(transform()->position());
  const float a = transform()->eulerAngles().z * 3.14159265f / 180.f;
  // The probe point turns with the item: an offset of (1, 0) at 90 degrees lands one unit above
  // the centre.
  const engine::Vector2 probe{pos.x + RaycastOffset.x * std::cos(a) - RaycastOffset.y * std::sin(a),
                              pos.y + RaycastOffset.x * std::sin(a) + RaycastOffset.y * std::cos(a)};
  bool socketHit = false;
  const std::vector<engine::RaycastHit2D> hits = engine::Physics2D::RaycastAll(probe, {0, 0}, 0);
  for (size_t i = 0; i < hits.size() && i < 100; ++i) {
    auto* socket = hits[i].collider ? hits[i].collider->GetComponent<ArrangePosition>() : nullptr;
    if (!socket) continue;
    socketHit = true;
    // The probe only finds candidates; the distance is taken from the item's centre. The first
    // socket in hit order within the shift wins, even if a later one is nearer.
    if (Distance(pos, Flat(socket->transform()->position())) < shift) {
      Pair(socket);
      return;
    }
  }
  // Searched only when the probe met no socket at all. One that was hit but lies too far off sends
  // the item home.
  if (!socketHit) {
    for (ArrangePosition* socket : engine::GameObject::FindObjectsOfType<ArrangePosition>())
      if (Distance(pos, Flat(socket->transform()->position())) < shift) {
        Pair(socket);
        return;
      }
  }
  GoHome();
}

void ArrangeItem::GoHome() {
  MoveTo(_initialPosition);
  // The animated move takes 0.5 s, then the timer sets the exact spot with z 0. A grab or a
  // pairing in between raises homeSerial_, so the old timer does nothing.
  const int serial = ++homeSerial_;
  frameworks::utility::Timeout::Set(this, 0.5f, [self = engine::Ref<ArrangeItem>(this), serial] {
    if (self && self->homeSerial_ == serial) self->transform()->setPosition({self->_initialPosition.x, self->_initialPosition.y, 0});
  });
}

void ArrangeItem::MoveTo(engine::Vector2 p) {
  const float z = transform()->position().z;
  if (_anim) _anim->Move(engine::Vector3(p.x, p.y, z), 0.5f);
}

void ArrangeItem::Pair(ArrangePosition* socket) {
  if (!socket) return;
  engine::Ref<ArrangePosition> previous = PairedPosition;
  ArrangeItem* other = socket->ArrangedItem.get();
  if (other && other != this) {
    // Swap: with A on socket 1 dropped on socket 2 holding B, both links of A are cleared and B is
    // paired with socket 1 first. That inner call checks the level while A has no socket, so a
    // half-done swap can't count A as placed.
    if (previous) {
      previous->ArrangedItem = {};
      PairedPosition = {};
      other->Pair(previous.get());
    } else {
      // Nowhere to swap into: the displaced item goes to where the dragged one came from, off every socket.
      socket->ArrangedItem = {};
      other->PairedPosition = {};
      other->_initialPosition = _initialPosition;
      other->MoveTo(_initialPosition);
    }
  }
  // After a swap the previous socket already holds the other item, so it is emptied only if it
  // still points here.
  if (previous && previous.get() != socket && previous->ArrangedItem.get() == this) previous->ArrangedItem = {};
  socket->ArrangedItem = this;
  PairedPosition = socket;
  _initialPosition = Flat(socket->transform()->position());
  ++homeSerial_;
  MoveTo(_initialPosition);
  if (_taskArrange) _taskArrange->CheckTangramPieces();
}

// An empty RequiredPositions gives false even on a socket, and one such item keeps its level
// unsolved.
bool ArrangeItem::Placed() const {
  if (!PairedPosition) return false;
  for (const auto& r : RequiredPositions)
    if (r && r.get() == PairedPosition.get()) return true;
  return false;
}

void ArrangeItem::Reflect(engine::Reflector<ArrangeItem>& r) {
  r.Field("Icon", &ArrangeItem::Icon);
  r.Field("RequiredPositions", &ArrangeItem::RequiredPositions);
  r.Field("RaycastOffset", &ArrangeItem::RaycastOffset);
}

}  // namespace games::tasks
