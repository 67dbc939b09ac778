#pragma once
// Frame-time readout at the top left of the screen, smoothed over about ten frames; its text
// shows while the setting `showFrameTime` is on.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace core::shell {

class FPS : public engine::Behaviour {
  KL_COMPONENT(FPS, engine::Behaviour)

 public:
  float deltaTime = 0;
  // The label drawn over the screen: the text on this object.
  engine::Ref<engine::Text> label;

  void Awake() override;
  void Update() override;
  // "{ms:0.0} ms ({fps:0.} fps)"
  static std::string Format(float deltaTime);

  static void Reflect(engine::Reflector<FPS>&) {}
};

}  // namespace core::shell
