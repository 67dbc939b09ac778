#pragma once
// Dotted curves joining the buttons below it, in their order: 16 dots per pair of buttons on a
// quadratic curve that bows to a randomly chosen side. Laid once, when the object starts.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace games::blocks {

class Pathfinder : public engine::Behaviour {
  KL_COMPONENT(Pathfinder, engine::Behaviour)

 public:
  static constexpr int DotsPerCurve = 16;
  std::vector<engine::Ref<engine::Transform>> wayPoints;
  engine::Ref<engine::Transform> greenPoint;
  engine::Ref<engine::Transform> greyPoint;
  engine::Ref<engine::Transform> parent;
  std::vector<engine::Ref<engine::Transform>> points;

  void MakePaths();
  void BuildPath(engine::Vector3 p1, engine::Vector3 p2, engine::Transform* pointPrefab);
  static engine::Vector3 Bezier2(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float t);

  void Awake() override;
  void Start() override { MakePaths(); }
  static void Reflect(engine::Reflector<Pathfinder>& r);

 private:
  // Where each waypoint stood when it was collected: a button gone since still marks its place.
  std::vector<engine::Vector3> _wayPositions;
};

}  // namespace games::blocks
