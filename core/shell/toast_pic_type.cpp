/*
 * Puts one of four sprites, picked by an enum value, into the first image found on this object or
 * its children.
 */
#include "core/shell/toast_pic_type.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"

namespace core::shell {

KL_REGISTER(ToastPicType)

void ToastPicType::Set(PicType currentPic) {
  auto* image = GetComponentInChildren<engine::Image>();
  if (!image) {
    engine::Log::Errorf("ToastPicType on {}: no Image on the object or below", name());
    return;
  }
  switch (currentPic) {
    case PicType::Profile: image->sprite = Profile; break;
    case PicType::Internet: image->sprite = Internet; break;
    case PicType::BatteryGreen: image->sprite = BatteryGreen; break;
    case PicType::BatteryYellow: image->sprite = BatteryYellow; break;
    // Reached by a number cast from outside the enum, such as 7: the null sprite keeps the picture
    // of an earlier call from staying on.
    default: image->sprite = nullptr; break;
  }
}

void ToastPicType::Reflect(engine::Reflector<ToastPicType>& r) {
  r.Field("Internet", &ToastPicType::Internet)
      .Field("Profile", &ToastPicType::Profile)
      .Field("BatteryGreen", &ToastPicType::BatteryGreen)
      .Field("BatteryYellow", &ToastPicType::BatteryYellow);
}

}  // namespace core::shell
