#pragma once
// Makes scenery between its object (the player) and the camera see-through, one object per
// check every half second of real time: its first mesh renderer takes the see-through material.
// A clear line of sight gives every hidden one the tree material back.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/post_effects.h"

namespace world::input_camera {

class ObjectHider : public engine::Behaviour {
  KL_COMPONENT(ObjectHider, engine::Behaviour)

 public:
  static constexpr int kCheckMilliseconds = 500;
  engine::Ref<engine::Transform> treeHub;
  engine::Ref<engine::Material> transparentMaterial;
  engine::Ref<engine::Material> treeMaterial;
  std::vector<engine::Ref<engine::GameObject>> hiddenObjects;
  bool needtoCheck = false;
  engine::Ref<engine::Camera> from;

  void Awake() override;
  void Start() override;
  void Check();
  static void Reflect(engine::Reflector<ObjectHider>& r);

 private:
  engine::Task<void> Loop();
};

// Switches the screen blur on for one second whenever its panel is shown.
class BlurCameraSwitcher : public engine::Behaviour {
  KL_COMPONENT(BlurCameraSwitcher, engine::Behaviour)

 public:
  static constexpr const char* kEffect = engine::PostEffects::kBlur;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(engine::Reflector<BlurCameraSwitcher>&) {}

 private:
  engine::Task<void> Pulse();
};

}  // namespace world::input_camera
