#pragma once
// The graphics preset: quality (post effects, all shadows) or speed (neither), kept under
// "Quality" and applied again whenever the component is created.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace core::shell {

class Settings : public engine::Behaviour {
  KL_COMPONENT(Settings, engine::Behaviour)

 public:
  static constexpr std::string_view quality = "Quality";

  engine::Ref<engine::GameObject> PostFX;
  engine::Ref<engine::Button> Qualitybutt;
  engine::Ref<engine::Button> Speedbutt;
  bool awaking = true;

  void Awake() override;
  void Quality();
  void Speed();

  static void Reflect(engine::Reflector<Settings>& r);

 private:
  void Apply(bool high);
  void BatteryPlace(engine::Vector3& position, engine::Vector3& scale) const;
};

}  // namespace core::shell
