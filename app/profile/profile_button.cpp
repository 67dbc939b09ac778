/*
 * Opens a window on a click of the button on the same object. The click reaches Call, which starts
 * OpenPage as a routine; that waits for the shared profile and only then picks the page, so an
 * early click opens its window once the fetch has ended.
 */
#include "app/profile/profile_button.h"

#include "engine/core/while_alive.h"
#include "app/profile/player_profile.h"
#include "core/shell/window_creator.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"

namespace app::profile {

KL_REGISTER(ProfileButton)

void ProfileButton::Awake() {
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Errorf("ProfileButton on '{}' has no Button", name());
    return;
  }
  button->onClick.AddListener(engine::WhileAlive(this, &ProfileButton::Call));
}

void ProfileButton::Call() {
  StartRoutine([this] { return OpenPage(); });
}

engine::Task<void> ProfileButton::OpenPage() {
  try {
    co_await PlayerProfile::InitProfile();
  } catch (const std::exception& e) {
    engine::Log::Warningf("ProfileButton: the profile could not be fetched: {}", e.what());
    co_return;
  }
  // A caller that only waited for another's fetch gets no exception when that fetch fails, so it
  // can arrive here with an empty profile.
  if (!PlayerProfile::Profile) co_return;  // no profile: nothing opens
  const std::string& page = PlayerProfile::Profile->login.empty() ? setLoginPage : profilePage;
  if (!core::shell::WindowCreator::Instance) {
    engine::Log::Errorf("ProfileButton: no WindowCreator to open '{}'", page);
    co_return;
  }
  core::shell::WindowCreator::Instance->CreateWindow(page);
}

void ProfileButton::Reflect(engine::Reflector<ProfileButton>& r) {
  r.Field("setLoginPage", &ProfileButton::setLoginPage);
  r.Field("profilePage", &ProfileButton::profilePage);
  r.Method("Call", &ProfileButton::Call);
}

}  // namespace app::profile
