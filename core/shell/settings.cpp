#include "core/shell/settings.h"

#include <string>

#include "core/shell/side_screen.h"
#include "core/shell/toaster.h"
#include "engine/device/device.h"
#include "engine/storage/player_prefs.h"

namespace core::shell {

KL_REGISTER(Settings)

void Settings::Awake() {
  const std::string key(quality);
  if (engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetInt(key) == 1) Quality();
  else Speed();
  if (auto side = SideScreen::Instance) side->offscreen();
}

void Settings::Quality() { Apply(true); }
void Settings::Speed() { Apply(false); }

void Settings::Apply(bool high) {
  engine::PlayerPrefs::SetInt(std::string(quality), high ? 1 : 0);
  if (PostFX) PostFX->SetActive(high);
  engine::Device::Platform().SetShadows(high ? engine::ShadowQuality::All : engine::ShadowQuality::Disable);
  if (Qualitybutt) Qualitybutt->setInteractable(!high);
  if (Speedbutt) Speedbutt->setInteractable(high);
  // The preset applied on creation is silent; every press after it shows its battery.
  if (awaking) {
    awaking = false;
    return;
  }
  Toaster::ShowPicMessage(high ? ToastPicType::PicType::BatteryYellow : ToastPicType::PicType::BatteryGreen, 3,
                          engine::Vector3{0, -75, 0}, engine::Vector3{1.5f, 1.5f, 1.5f});
}

}  // namespace core::shell
