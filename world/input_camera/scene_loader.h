#pragma once
// Buttons that leave the world for another scene: the fade starts, the world is saved when
// leaving "3Dworld", then the load screen shows and the scene switches. A failed save is logged
// and the child still goes on to the new scene rather than stay under the closing fade.
#include <string>

#include "core/shell/on_scene_openning.h"
#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace world::input_camera {

class SceneLoader : public engine::Behaviour {
  KL_COMPONENT(SceneLoader, engine::Behaviour)

 public:
  engine::Ref<core::shell::OnSceneOpenning> fading;

  void Loader(const std::string& sceneName);
  void LaunchersLoader();
  // The save the world is left with; the world's save files install it.
  static inline std::function<engine::Task<bool>()> saveWorld;

  static void Reflect(engine::Reflector<SceneLoader>& r);

 private:
  engine::Task<void> Leave(std::string sceneName);
};

}  // namespace world::input_camera
