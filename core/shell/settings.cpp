#include "core/shell/settings.h"

#include <string>

#include "core/shell/side_screen.h"
#include "core/shell/toaster.h"
#include "engine/core/rect_transform.h"
#include "engine/device/device.h"
#include "engine/render/screen.h"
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
  engine::Vector3 position{0, -75, 0}, scale{1.5f, 1.5f, 1.5f};
  BatteryPlace(position, scale);
  Toaster::ShowPicMessage(high ? ToastPicType::PicType::BatteryYellow : ToastPicType::PicType::BatteryGreen, 3, position, scale);
}

// The battery sits in the settings panel's top-left corner, beside the title, so it covers
// neither the title nor the two choices' labels. The toast's canvas is in screen pixels with
// its picture (256 px) at the screen's centre.
void Settings::BatteryPlace(engine::Vector3& position, engine::Vector3& scale) const {
  engine::GameObject* button = Qualitybutt ? Qualitybutt->gameObject() : nullptr;
  engine::GameObject* panel = button ? button->parent() : nullptr;
  auto* rect = panel ? dynamic_cast<engine::RectTransform*>(panel->transform()) : nullptr;
  if (!rect) return;
  engine::Vector3 c[4];
  rect->GetWorldCorners(c);  // bottom-left, top-left, top-right, bottom-right
  const float height = c[1].y - c[0].y;
  if (height <= 0) return;
  const float side = height * 0.22f;  // the title row's height
  const float margin = height * 0.02f;
  scale = engine::Vector3{side / 256.f, side / 256.f, 1};
  position = engine::Vector3{c[1].x + margin + side * 0.5f - float(engine::Screen::width()) * 0.5f,
                             c[1].y - margin - side * 0.5f - float(engine::Screen::height()) * 0.5f, 0};
}

void Settings::Reflect(engine::Reflector<Settings>& r) {
  r.Field("PostFX", &Settings::PostFX).Field("Qualitybutt", &Settings::Qualitybutt).Field("Speedbutt", &Settings::Speedbutt);
  r.Method("Quality", &Settings::Quality).Method("Speed", &Settings::Speed);
}

}  // namespace core::shell
