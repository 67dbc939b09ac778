#pragma once
// A clickable scene portal of the 3D world: faces the camera; a press covers the scene, saves the
// world when leaving "3Dworld", then switches scenes.
#include <functional>
#include <string>

#include "core/shell/on_scene_openning.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/events/mouse_messages.h"

namespace core::shell {

class LoadTo : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(LoadTo, engine::Behaviour)

 public:
  std::string SceneName;
  engine::Ref<engine::Camera> MainCamera;
  engine::Ref<OnSceneOpenning> OnScene;

  // Set by the 3D world: its talk-button registration and its awaitable save (faults on error).
  static inline std::function<void(engine::GameObject*)> onAddButton;
  static inline std::function<engine::Task<bool>()> onSaveData;

  void Start() override;
  void Update() override;
  // The pointer pressed the portal's collider.
  void OnMouseDown() override;

  static void Reflect(engine::Reflector<LoadTo>& r);

 private:
  engine::Task<void> Leave();
};

}  // namespace core::shell
