#pragma once
// The player's walking: to a tapped point on the nav mesh, to a talk partner and then a callback,
// a turn to face someone, a jump without walking, and a teleport that the camera follows.
#include <functional>

#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace world::input_camera {

class TapToGo : public engine::Behaviour {
  KL_COMPONENT(TapToGo, engine::Behaviour)

 public:
  using Callback = std::function<void()>;
  static engine::Ref<TapToGo>& Instance();

  engine::Ref<engine::NavMeshAgent> agent;
  engine::NavMeshPath pather;
  engine::Vector3 positions{0, 0, 0};

  // Walks there when the whole path exists; false (nothing changes) otherwise.
  bool GoToPoint(engine::Vector3 position, const Callback& callback = {});
  // Walks there, then calls back once the agent stands still (after one frame at least).
  engine::Task<void> GoToPointandRotate(engine::Vector3 position, Callback callback);
  void Skipper();
  // Turns over about two seconds to face against the target's facing.
  void RotatetotheAim(engine::Transform* target);
  void Teleport(engine::Vector3 position);

  void Awake() override;
  static void Reflect(engine::Reflector<TapToGo>&) {}
};

}  // namespace world::input_camera
