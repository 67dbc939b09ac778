#pragma once
// The focus camera of a talk or a room: eases its field of view to the talk's end zoom.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "world/input_camera/projectionist.h"

namespace world::input_camera {

class FocusCameraProjectonist : public engine::Behaviour {
  KL_COMPONENT(FocusCameraProjectonist, engine::Behaviour)

 public:
  float Zoom = 60;
  float smoothSpeed = 0;
  Projectionist::TalkRules Rules;
  bool SetInPlay = false;  // preview: apply the framing at once every frame

  void Start() override;
  void Update() override;
  void ApplyRules();
  static void Reflect(engine::Reflector<FocusCameraProjectonist>& r);

 private:
  engine::Ref<engine::Camera> camera_;
};

}  // namespace world::input_camera
