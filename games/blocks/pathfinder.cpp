/*
 * Draws dotted curves between successive buttons. Awake records the active buttons and their
 * positions, and MakePaths joins each one to the next, choosing the dot's colour by whether the
 * next button still exists. BuildPath bends each curve to a random side and places copies of the
 * dot along it.
 */
#include "games/blocks/pathfinder.h"

#include <glm/geometric.hpp>

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"

namespace games::blocks {

KL_REGISTER(Pathfinder)

void Pathfinder::Awake() {
  // Both lists are filled together, so the same index means the same button in each.
  wayPoints.clear();
  _wayPositions.clear();
  // Active ones only; the object may still be on its way to being active while it wakes.
  for (engine::Button* b : GetComponentsInChildren<engine::Button>(true))
    if (b->enabled() && b->gameObject()->activeSelf()) {
      wayPoints.emplace_back(b->transform());
      // Stored so that a curve can still start or end at a button that is later destroyed.
      _wayPositions.push_back(b->transform()->position());
    }
}

void Pathfinder::MakePaths() {
  for (auto& p : points)
    if (p) engine::Destroy(p->gameObject());
  auto at = [this](size_t i) {
    if (engine::Transform* t = wayPoints[i].get()) return t->position();
    return i < _wayPositions.size() ? _wayPositions[i] : engine::Vector3(0, 0, 0);
  };
  // Four buttons give three curves. Adding to i, rather than subtracting from the unsigned size,
  // keeps an empty list from wrapping round.
  for (size_t i = 0; i + 1 < wayPoints.size(); ++i) {
    // A pair whose next button has gone leads on in grey, to where that button stood.
    engine::Transform* dot = wayPoints[i + 1] ? greenPoint.get() : greyPoint.get();
    BuildPath(at(i), at(i + 1), dot);
  }
}

void Pathfinder::BuildPath(engine::Vector3 p1, engine::Vector3 p2, engine::Transform* pointPrefab) {
  if (!pointPrefab) return;
  // A vector at right angles to the path in the plane, as long as the path itself: a path of (3,
  // 0, 0) gives (0, 3, 0).
  const engine::Vector3 side = glm::cross(p2 - p1, engine::Vector3(0, 0, -1));
  const float sign = engine::Random::Range(-10, 10) < 0 ? -1.0f : 1.0f;
  const engine::Vector3 mid = p1 + (p2 - p1) * 0.5f;
  const float distance = glm::length(p2 - p1);
  // As side already has the path's length, the bend grows with its square: length 3 moves the
  // control point by 3, length 6 by 12.
  const engine::Vector3 control = mid + sign * side * (distance / 3.0f);
  for (int k = 0; k < DotsPerCurve; ++k) {
    // k/15 directly: summed steps drift and can drop the last dot.
    const float t = static_cast<float>(k) / static_cast<float>(DotsPerCurve - 1);
    engine::GameObject* dot =
        engine::Instantiate(pointPrefab->gameObject(), Bezier2(p1, control, p2, t), engine::Quaternion(1, 0, 0, 0), gameObject());
    // The copy may come from a template that is switched off, so it is switched on explicitly.
    dot->SetActive(true);
    if (engine::Transform* to = parent.get()) dot->SetParent(to->gameObject(), true);
  }
}

engine::Vector3 Pathfinder::Bezier2(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float t) {
  const float u = 1 - t;
  // The weights add up to 1: t = 0 gives p1, t = 1 gives p3, and t = 0.5 mixes a quarter, a half
  // and a quarter. The curve is drawn towards p2 without passing through it unless the points are
  // in line.
  return u * u * p1 + 2 * t * u * p2 + t * t * p3;
}

void Pathfinder::Reflect(engine::Reflector<Pathfinder>& r) {
  r.Field("greenPoint", &Pathfinder::greenPoint)
      .Field("greyPoint", &Pathfinder::greyPoint)
      .Field("parent", &Pathfinder::parent)
      .Field("points", &Pathfinder::points);
}

}  // namespace games::blocks
