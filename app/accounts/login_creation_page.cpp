/*
 * SendNewLogin starts a routine that locks the page, sends the three texts, refreshes the profile
 * and unlocks the page again. It reads the string members, which Awake has bound to the input
 * fields. Only a success status goes on to open the profile window and hide this one; otherwise
 * the page stays open for another try.
 */
#include "app/accounts/login_creation_page.h"

#include <exception>

#include "app/accounts/bound_input.h"
#include "app/profile/player_profile.h"
#include "core/rest/rest_client.h"
#include "core/rest/server_requests.h"
#include "core/shell/game_object_ui_extensions.h"
#include "core/shell/reply_toast.h"
#include "core/shell/toaster.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace app::accounts {

using core::shell::ShowConnectionFailedToast;
using core::shell::ShowReplyToast;

namespace ui = core::shell::GameObjectUiExtensions;
using core::shell::Toaster;

KL_REGISTER(LoginCreationPage)

void LoginCreationPage::Awake() {
  // BindText copies the field's present text at once and then each change, so text already in a
  // field counts without any typing.
  BindText(this, loginInput, &login);
  BindText(this, passwordInput, &password);
  BindText(this, passwordConfirmInput, &passwordConfirm);
}

void LoginCreationPage::SendNewLogin() {
  StartRoutine([this] { return RunSendNewLogin(); });
}

engine::Task<void> LoginCreationPage::RunSendNewLogin() {
  ui::DisableInteractableChildren(this);
  core::rest::NewLoginData body;
  body.login = login;
  body.newPassword = password;
  body.confirmNewPassword = passwordConfirm;
  // Declared outside the try because it is tested again after the profile refresh.
  std::string status;
  try {
    auto reply = co_await core::rest::ServerRequests::SetLoginPasswordAsync(body);
    status = reply.status;
    if (status == core::rest::RestClient::NoInternetConnectionStatus)
      ShowReplyToast(reply.status, reply.message, Toaster::Position::Bottom, Toaster::Time::OneSecond);
    else if (status == "Error")
      Toaster::ShowMessage(LoginTakenMessage, Toaster::Position::Bottom, Toaster::Time::OneSecond);
  } catch (const std::exception& e) {
    ShowConnectionFailedToast(std::string("LoginCreationPage: the send failed: ") + e.what(),
                              Toaster::Position::Bottom, Toaster::Time::OneSecond);
  }
  // The refresh runs whether or not the send succeeded. It has its own try, so a failure here is
  // only logged, does not change the outcome of the send, and still lets the unlock below run.
  try {
    co_await app::profile::PlayerProfile::UpdateProfile();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("LoginCreationPage: the profile refresh failed: ") + e.what());
  }
  // Unlocking comes before the status test, so the early return leaves usable controls, and before
  // the window is hidden, after which this routine would no longer run.
  ui::EnableInteractableChildren(this);
  if (status != core::rest::RestClient::SuccessStatus) co_return;
  // The profile window lies two levels above the profile page; show it before hiding this
  // window, which stops this routine.
  if (profilePage) {
    engine::Transform* parent = profilePage->transform()->parent();
    engine::Transform* window = parent ? parent->parent() : nullptr;
    if (window) window->gameObject()->SetActive(true);
  }
  if (engine::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
}

void LoginCreationPage::Reflect(engine::Reflector<LoginCreationPage>& r) {
  r.Field("profilePage", &LoginCreationPage::profilePage)
      .Field("loginInput", &LoginCreationPage::loginInput)
      .Field("passwordInput", &LoginCreationPage::passwordInput)
      .Field("passwordConfirmInput", &LoginCreationPage::passwordConfirmInput);
  r.Method("SendNewLogin", &LoginCreationPage::SendNewLogin);
}

}  // namespace app::accounts
