/*
 * Moves an object between its place and a point just outside the camera view. Each play first
 * makes sure its points are computed, combining the camera's edge with the object's bounds, then
 * hands a move tween to Track, which reports completion. The sides are passed as plain integers so
 * that both animations share the same helpers. A failure in those helpers travels up as an
 * exception to PlayAnimation, which logs it and reports completion without moving the object.
 */
#include "frameworks/stages/slide_animations.h"

#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "frameworks/stages/bounds_calculator.h"
#include "frameworks/stages/mini_game_camera.h"

namespace frameworks::stages {

KL_REGISTER(SlideInStartAnimation)
KL_REGISTER(SlideOutEndAnimation)

namespace {

// The side as 0 up, 1 down, 2 right, 3 left (both enums share the numbering).
engine::Vector3 OwnEdge(engine::Transform* t, int side) {
  // Gives the edge that is last to leave the view: an object going up (side 0) is hidden only once
  // its bottom, min().y, has passed the top of the view.
  const engine::Bounds b = BoundsCalculator::CalculateBounds(t);
  switch (side) {
    case 0: return {0, b.min().y, 0};
    case 1: return {0, b.max().y, 0};
    case 2: return {b.min().x, 0, 0};
    case 3: return {b.max().x, 0, 0};
  }
  throw std::out_of_range("slide side out of range");
}

engine::Vector3 CameraEdge(int side) {
  MiniGameCamera* camera = MiniGameCamera::Current().get();
  if (!camera) throw std::runtime_error("a slide needs a registered MiniGameCamera");
  engine::Vector3 edge{0};
  switch (side) {
    case 0: edge = camera->upperBound(); break;
    case 1: edge = camera->lowerBound(); break;
    case 2: edge = camera->rightBound(); break;
    case 3: edge = camera->leftBound(); break;
  }
  // The camera's bounds are used as offsets from its position, so the sum is a world point.
  return edge + camera->position();
}

// Just outside the view on that side, touching its edge.
engine::Vector2 OffViewPoint(engine::Transform* t, int side) {
  // Adding position minus own edge turns an edge target into a position target. With side 0, the
  // view's top at y 5 and an object at y 1 whose bottom is at y 0, the result is 5 + 1 - 0 = 6,
  // which puts the bottom exactly at 5.
  const engine::Vector3 p = CameraEdge(side) + t->position() - OwnEdge(t, side);
  return {p.x, p.y};
}

// The zero default means "not computed yet"; a point within about 1e-5 of the origin counts as
// unset too, as the squared length is compared.
bool IsSet(engine::Vector2 v) { return glm::dot(v, v) >= 1e-10f; }

}  // namespace

void SlideInStartAnimation::InitPositions() {
  if (IsSet(startPosition)) return;
  startPosition = OffViewPoint(transform(), static_cast<int>(slideInType));
  // The resting place has to be read here, before PlayAnimation moves the object out of view.
  // Later plays that find startPosition set return to this same place, even if the object was
  // moved in between.
  const engine::Vector3 here = transform()->position();
  endPosition = {here.x, here.y};
}

void SlideInStartAnimation::PlayAnimation() {
  try {
    InitPositions();
  } catch (const std::exception& e) {
    // Without a camera the object stays where it is; its owner is not kept waiting.
    engine::Log::Errorf("SlideInStartAnimation on \"{}\": {}", name(), e.what());
    SetAnimationCompleted(true);
    return;
  }
  SetAnimationCompleted(false);
  transform()->setPosition({startPosition.x, startPosition.y, 0});
  Track(engine::Tweens::Move(transform(), {endPosition.x, endPosition.y, 0}, duration).SetEase(easeType));
}

void SlideOutEndAnimation::InitPositions() {
  // Only the target is kept; the tween starts from wherever the object is when played.
  if (IsSet(endPosition)) return;
  endPosition = OffViewPoint(transform(), static_cast<int>(slideOutType));
}

void SlideOutEndAnimation::PlayAnimation() {
  try {
    InitPositions();
  } catch (const std::exception& e) {
    engine::Log::Errorf("SlideOutEndAnimation on \"{}\": {}", name(), e.what());
    SetAnimationCompleted(true);
    return;
  }
  SetAnimationCompleted(false);
  Track(engine::Tweens::Move(transform(), {endPosition.x, endPosition.y, 0}, duration).SetEase(easeType));
}

void SlideInStartAnimation::Reflect(engine::Reflector<SlideInStartAnimation>& r) {
  ReflectCommon(r).Field("slideInType", &SlideInStartAnimation::slideInType).Method("PlayAnimation", &SlideInStartAnimation::PlayAnimation);
}

void SlideOutEndAnimation::Reflect(engine::Reflector<SlideOutEndAnimation>& r) {
  ReflectCommon(r).Field("slideOutType", &SlideOutEndAnimation::slideOutType).Method("PlayAnimation", &SlideOutEndAnimation::PlayAnimation);
}

}  // namespace frameworks::stages
