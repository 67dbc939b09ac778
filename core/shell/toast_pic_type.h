#pragma once
// The picture toast's root: which picture to show.
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace core::shell {

class ToastPicType : public engine::Behaviour {
  KL_COMPONENT(ToastPicType, engine::Behaviour)

 public:
  enum class PicType : int { Profile = 0, Internet = 1, BatteryGreen = 2, BatteryYellow = 3 };

  engine::Ref<engine::Sprite> Internet;
  engine::Ref<engine::Sprite> Profile;
  engine::Ref<engine::Sprite> BatteryGreen;
  engine::Ref<engine::Sprite> BatteryYellow;

  // Into the first image on this object or below; a value outside the four clears the picture.
  void Set(PicType currentPic);

  static void Reflect(engine::Reflector<ToastPicType>& r);
};

}  // namespace core::shell
