#pragma once
// The scene loader for lessons: remembers the scene to return to and shows the load percentage.
#include <string>
#include <string_view>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/scene/async_operation.h"
#include "engine/ui/text.h"

namespace core::shell {

class LoadingScreen : public engine::Behaviour {
  KL_COMPONENT(LoadingScreen, engine::Behaviour)

 public:
  static constexpr std::string_view launcher2DScene = "Launcher2020";
  static constexpr std::string_view launcher3DScene = "3Dworld";
  static constexpr std::string_view MiniGameBootstrapScene = "MiniGame Bootstrap";

  static inline std::string CurrentLauncherSceneName;
  // The most recent load started here; never cleared.
  static inline engine::AsyncOperationPtr loadingSceneOperation;

  engine::Ref<engine::Text> LoadProgress;

  // Remembers the scene in view unless `sceneName` is a launcher, then loads it as the single
  // scene. Returns at once.
  static void SwitchtoScene(const std::string& sceneName);
  static void LoadMiniGame(const std::string& miniGamePath);
  void OnAnimationOver();

  void Update() override;

  // A fresh process (tests); also run by the engine's reset.
  static void ResetState();

  static void Reflect(engine::Reflector<LoadingScreen>& r);
};

}  // namespace core::shell
