/*
 * Keeps a side menu's background, panel and animator bool in step with one flag. The open and
 * close entry points both flip that flag through Set, while offscreen forces the closed state
 * whatever it was. Each Awake replaces the shared Instance, and the runtime's reset hook empties
 * it.
 */
#include "core/shell/side_screen.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace core::shell {

KL_REGISTER(SideScreen)

namespace {
[[maybe_unused]] const bool kResetHooked = [] {
  engine::Runtime::AddResetHook([] { SideScreen::Instance = nullptr; });
  return true;
}();
}  // namespace

int SideScreen::IsOpen() {
  static const int hash = engine::Animator::StringToHash("IsOpen");
  return hash;
}

void SideScreen::Awake() {
  Instance = this;
  animator = GetComponent<engine::Animator>();
  if (!animator) engine::Log::Errorf("SideScreen on '{}' has no Animator", name());
}

bool SideScreen::isOpen() const { return open_; }

void SideScreen::OpenSideScreen() { Set(!isOpen()); }
void SideScreen::CloseSideScreen() { Set(!isOpen()); }

void SideScreen::Set(bool open) {
  if (background) background->SetActive(open);
  // Closing leaves the panel active so that the animator can still slide it out; offscreen is the
  // path that deactivates it at once.
  if (open && panel) panel->SetActive(true);
  if (animator) animator->SetBool(IsOpen(), open);
  open_ = open;
}

void SideScreen::offscreen() {
  if (background) background->SetActive(false);
  if (panel) panel->SetActive(false);
  if (animator) animator->SetBool(IsOpen(), false);
  open_ = false;
}

void SideScreen::Reflect(engine::Reflector<SideScreen>& r) {
  r.Field("background", &SideScreen::background).Field("panel", &SideScreen::panel);
  r.Method("OpenSideScreen", &SideScreen::OpenSideScreen)
      .Method("CloseSideScreen", &SideScreen::CloseSideScreen)
      .Method("offscreen", &SideScreen::offscreen);
}

}  // namespace core::shell
