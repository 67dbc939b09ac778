/*
 * Moves one transform along a line or an arc, or a whole group from one point to its places.
 * RunTask hands the shared arguments to a coroutine that records the starting positions before the
 * first write and then sets a position each frame, with depth 0. Handles are tested after each
 * wait: a lone target that is gone ends its run, while a group carries on with the rest.
 */
#include "core/animation_tasks/sequence/move.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/animation_tasks/curve_util.h"
#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"

namespace core::animation_tasks::sequence {
namespace {

using engine::Vector2;
using engine::Vector3;

engine::Task<void> RunMove(std::shared_ptr<Move::Args> a) {
  if (!a->curve) a->curve = DefaultCurve();
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  float timer = 0;
  const Vector3 start = a->animObj->position();
  const Vector2 dest = a->destPos;
  while (timer < ends.endTime) {
    timer += FrameTime();
    const float k = curve.Evaluate(timer) / ends.endValue;
    // k is not clamped, so a curve that rises above its end value carries the target past the
    // destination before it comes back.
    const Vector2 p = Vector2(start) * (1 - k) + dest * k;
    if (!a->animObj) co_return;  // gone with its scene: no end action
    a->animObj->setPosition({p.x, p.y, 0});
    co_await engine::NextFrame();
  }
  // start keeps all three coordinates, so this also restores the depth that the steps set to 0.
  if (a->startPosOnEnd && a->animObj) a->animObj->setPosition(start);
}

engine::Task<void> RunCurveMove(std::shared_ptr<CurveMove::Args> a) {
  const engine::AnimationCurve curve = RequireCurve(a->curve);
  const CurveEnds ends = ReadEnds(curve);
  float timer = 0;
  const Vector2 s(a->animObj->position());
  const Vector2 d = a->desPos;
  // Shifting the turning centre off the midpoint is what bends the path. From (0, 0) to (8, 0) the
  // centre is (0, -4), and the halfway point of the turn is about (3.4, 1.5), above the straight
  // line.
  const Vector2 centre = (s + d) / 2.0f - Vector2(4, 4);
  const Vector3 from(s - centre, 0);
  const Vector3 to(d - centre, 0);
  while (timer < ends.endTime) {
    timer += FrameTime();
    const Vector3 v = Slerp(from, to, curve.Evaluate(timer) / 1.0f);  // the journey takes one second
    if (!a->animObj) co_return;
    a->animObj->setPosition({centre.x + v.x, centre.y + v.y, 0});
    co_await engine::NextFrame();
  }
}

engine::Task<void> RunThrowOnScreen(std::shared_ptr<ThrowOnScreen::Args> a) {
  // Built once and shared by all runs. It reaches 1 at 0.65, before the loop below ends at 1.
  static const engine::AnimationCurve kCurve = engine::AnimationCurve::EaseInOut(0, 0, 0.65f, 1);
  float timer = 0;
  const Vector2 from = a->startPoint;
  std::vector<std::pair<engine::Ref<engine::Transform>, Vector2>> group;
  // Every place is recorded before anything moves; in a single loop, moving a parent could shift a
  // child whose place was still unread.
  for (auto* t : a->parent->gameObject()->GetComponentsInChildren<engine::Transform>()) {
    group.emplace_back(t, Vector2(t->position()));
  }
  // Needs no handle test, as the run has not been suspended since the list was built.
  for (const auto& [t, p] : group) t->setPosition({from.x, from.y, 0});
  while (timer < 1) {
    timer += FrameTime();
    const float c = kCurve.Evaluate(timer);
    for (const auto& [t, p] : group) {
      const Vector2 q = from * (1 - c) + p * c;
      if (t) t->setPosition({q.x, q.y, 0});
    }
    co_await engine::NextFrame();
  }
  // Puts the remaining members exactly on their recorded places, whatever the last step left.
  for (const auto& [t, p] : group)
    if (t) t->setPosition({p.x, p.y, 0});
}

}  // namespace

Vector3 Slerp(const Vector3& from, const Vector3& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float lf = glm::length(from);
  const float lt = glm::length(to);
  // A vector of almost no length has no direction to turn from, and dividing by its length would
  // blow up, so the points are blended in a straight line.
  if (lf < 1e-6f || lt < 1e-6f) return from + (to - from) * t;
  const Vector3 nf = from / lf;
  const Vector3 nt = to / lt;
  // Rounding can push the dot product just past 1, where acos returns NaN; the clamp prevents
  // that.
  const float cosAngle = std::clamp(glm::dot(nf, nt), -1.0f, 1.0f);
  const float angle = std::acos(cosAngle) * t;
  // What is left of nt after removing its part along nf points the way to turn. From (1, 0, 0) to
  // (0, 2, 0) at t 0.5, the turn is 45 degrees and the length 1.5, giving about (1.06, 1.06, 0).
  Vector3 ortho = nt - nf * cosAngle;
  if (glm::length(ortho) < 1e-6f) {
    if (cosAngle > 0) return nf * (lf + (lt - lf) * t);  // same direction
    // Opposite directions: turn about any axis at right angles to `from`.
    ortho = std::abs(nf.z) < 0.9f ? glm::cross(nf, Vector3(0, 0, 1)) : glm::cross(nf, Vector3(1, 0, 0));
  }
  ortho = glm::normalize(ortho);
  return (nf * std::cos(angle) + ortho * std::sin(angle)) * (lf + (lt - lf) * t);
}

Move::Move(engine::Ref<engine::Transform> animObj, engine::Vector2 destPos, bool startPosOnEnd,
           std::optional<engine::AnimationCurve> curve)
    : args_(std::make_shared<Args>(Args{std::move(animObj), destPos, startPosOnEnd, std::move(curve)})) {}
engine::Task<void> Move::RunTask() { return RunMove(args_); }

CurveMove::CurveMove(engine::Ref<engine::Transform> animObj, engine::Vector2 desPos, std::optional<engine::AnimationCurve> curve)
    : args_(std::make_shared<Args>(Args{std::move(animObj), desPos, std::move(curve)})) {}
engine::Task<void> CurveMove::RunTask() { return RunCurveMove(args_); }

ThrowOnScreen::ThrowOnScreen(engine::Ref<engine::Component> parent, engine::Vector2 startPoint)
    : args_(std::make_shared<Args>(Args{std::move(parent), startPoint})) {}
engine::Task<void> ThrowOnScreen::RunTask() { return RunThrowOnScreen(args_); }

}  // namespace core::animation_tasks::sequence
