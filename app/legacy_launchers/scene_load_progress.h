/*
 * Holds the loading screen reachable through Instance, which Awake sets; StartLoadingProgress then
 * follows a given load operation to its end.
 */
#pragma once
// A percentage label over a random picture while a scene loads.
#include <vector>

#include "engine/async/task.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/scene/async_operation.h"
#include "engine/ui/text.h"

namespace app::legacy_launchers {

class SceneLoadProgress : public engine::Behaviour {
  KL_COMPONENT(SceneLoadProgress, engine::Behaviour)

 public:
  static inline engine::Ref<SceneLoadProgress> Instance;

  // With no pictures here ChooseRandom changes nothing.
  std::vector<engine::Ref<engine::Sprite>> images;
  engine::Ref<engine::Text> loadProgressText;

  void Awake() override;
  void OnDestroy() override;
  engine::Task<void> StartLoadingProgress(engine::AsyncOperationPtr load);
  void ChooseRandom();
  int picks() const { return picks_; }

  static void Reflect(engine::Reflector<SceneLoadProgress>& r);

 private:
  // Counts only picks that set a picture, not calls that found no image component or an empty
  // list.
  int picks_ = 0;
};

}  // namespace app::legacy_launchers
