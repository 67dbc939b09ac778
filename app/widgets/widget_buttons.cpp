#include "app/widgets/widget_buttons.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace app::widgets {

KL_REGISTER(CloseButton)
KL_REGISTER(TextLinkButton)
KL_REGISTER(ToggleButtonUi)

namespace {
// Runs `act` on the component while it lives when the object's button is pressed.
template <class C, class F>
void OnPress(C* c, F act) {
  auto* button = c->template GetComponent<engine::Button>();
  if (!button) return;
  engine::Ref<C> self(c);
  button->onClick.AddListener([self, act] {
    if (C* me = self.get()) act(*me);
  });
}
}  // namespace

void CloseButton::Awake() {
  OnPress(this, [](CloseButton& b) { b.Close(); });
}

void CloseButton::Close() {
  if (engine::GameObject* parent = gameObject()->parent()) parent->SetActive(false);
}

void TextLinkButton::Awake() {
  OnPress(this, [](TextLinkButton& b) { b.Open(); });
}

std::string TextLinkButton::Address() const {
  if (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) return url;
  // A bare page name ("terms") is a page of the backend the app talks to; anything else that
  // names a scheme, a host or a folder of its own is not handed to the address opener.
  const bool page = !url.empty() && url.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_") == std::string::npos;
  return page ? engine::Settings::Current().backendBaseUrl + url : std::string();
}

void TextLinkButton::Open() {
  const std::string address = Address();
  if (address.empty()) {
    engine::Log::Errorf("TextLinkButton: '{}' is not a web address; not opened", url);
    return;
  }
  if (!engine::Device::Platform().OpenUrl(address)) engine::Log::Warningf("TextLinkButton: could not open {}", address);
}

void ToggleButtonUi::Awake() {
  Show();
  OnPress(this, [](ToggleButtonUi& b) { b.Flip(); });
}

void ToggleButtonUi::Flip() {
  isActive = !isActive;
  Show();
}

void ToggleButtonUi::Show() {
  if (auto* img = GetComponent<engine::Image>()) img->sprite = isActive ? activeSprite : inactiveSprite;
}

void CloseButton::Reflect(engine::Reflector<CloseButton>& r) { r.Method("Close", &CloseButton::Close); }

void TextLinkButton::Reflect(engine::Reflector<TextLinkButton>& r) {
  r.Field("url", &TextLinkButton::url).Method("Open", &TextLinkButton::Open);
}

void ToggleButtonUi::Reflect(engine::Reflector<ToggleButtonUi>& r) {
  r.Field("isActive", &ToggleButtonUi::isActive)
      .Field("activeSprite", &ToggleButtonUi::activeSprite)
      .Field("inactiveSprite", &ToggleButtonUi::inactiveSprite)
      .Method("Flip", &ToggleButtonUi::Flip);
}

}  // namespace app::widgets
