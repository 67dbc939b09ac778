/*
 * Both ways of signing in send a request for AuthorizationData and hand a successful reply to
 * CompleteSignIn together with the loading screen. The password way sends the strings that Awake
 * bound to the fields and keeps the page's controls locked meanwhile. The Facebook way passes
 * RunFacebookSignIn to WithFacebookToken and continues there with the access token.
 */
#include "app/accounts/login_page.h"

#include <exception>

#include "app/accounts/bound_input.h"
#include "app/accounts/facebook_login.h"
#include "app/accounts/sign_in_completion.h"
#include "core/rest/requests_keys.h"
#include "core/rest/rest_client.h"
#include "core/rest/server_requests.h"
#include "core/shell/game_object_ui_extensions.h"
#include "core/shell/reply_toast.h"
#include "core/shell/toaster.h"
#include "engine/core/log.h"

namespace app::accounts {

using core::shell::ShowConnectionFailedToast;
using core::shell::ShowReplyToast;

namespace ui = core::shell::GameObjectUiExtensions;
using core::shell::Toaster;

KL_REGISTER(LoginPage)

void LoginPage::Awake() {
  // Hidden here in case the scene leaves it active; it is handed to CompleteSignIn later.
  if (loadingScreen) loadingScreen->SetActive(false);
  BindText(this, loginInput, &login);
  BindText(this, passwordInput, &password);
}

void LoginPage::Login() {
  StartRoutine([this] { return RunLogin(); });
}

engine::Task<void> LoginPage::RunLogin() {
  // Locked before the first await, so the page's own button cannot send a second request
  // meanwhile. Each path that stays on this page has to unlock it again.
  ui::DisableInteractableChildren(this);
  core::rest::AuthData body;
  body.login = login;
  body.password = password;
  core::rest::Jsend<std::optional<core::rest::AuthorizationData>> reply;
  try {
    reply = co_await core::rest::ServerRequests::LoginAsync(body);
  } catch (const std::exception& e) {
    ShowConnectionFailedToast(std::string("LoginPage: the sign-in failed: ") + e.what(), Toaster::Position::Bottom,
                              Toaster::Time::ThreeSecond);
    ui::EnableInteractableChildren(this);
    co_return;
  }
  // The data is optional and dereferenced below, so both tests are needed; a success without data
  // ends in the reply toast.
  if (reply.status == core::rest::RestClient::SuccessStatus && reply.data) {
    // The controls stay locked while the scene changes.
    if (!co_await CompleteSignIn(loadingScreen, *reply.data)) ui::EnableInteractableChildren(this);
    co_return;
  }
  ShowReplyToast(reply.status, reply.message, Toaster::Position::Bottom, Toaster::Time::ThreeSecond);
  ui::EnableInteractableChildren(this);
}

void LoginPage::LoginFacebook() { WithFacebookToken(this, &LoginPage::RunFacebookSignIn); }

engine::Task<void> LoginPage::RunFacebookSignIn(std::string accessToken) {
  core::rest::FacebookConnectData body;
  // The token is not used again in this routine, so it is moved and not copied.
  body.accessToken = std::move(accessToken);
  core::rest::Jsend<std::optional<core::rest::AuthorizationData>> reply;
  try {
    reply = co_await core::rest::ServerRequests::LoginFacebook(body);
  } catch (const std::exception& e) {
    // An exception is only logged here; a reply that is not a usable success gets the message at
    // the end.
    engine::Log::Warning(std::string("LoginPage: the Facebook sign-in failed: ") + e.what());
    co_return;
  }
  if (reply.status == core::rest::RestClient::SuccessStatus && reply.data) {
    // The result can be ignored: this routine locked no controls, so it has none to unlock.
    co_await CompleteSignIn(loadingScreen, *reply.data);
    co_return;
  }
  Toaster::ShowMessage(core::rest::RequestsKeys::FailedLoginWithFacebook, Toaster::Position::Bottom,
                       Toaster::Time::OneSecond);
}

void LoginPage::Reflect(engine::Reflector<LoginPage>& r) {
  // The login and password strings are left out, since Awake fills them from the input fields.
  r.Field("loadingScreen", &LoginPage::loadingScreen)
      .Field("loginInput", &LoginPage::loginInput)
      .Field("passwordInput", &LoginPage::passwordInput);
  r.Method("Login", &LoginPage::Login);
  r.Method("LoginFacebook", &LoginPage::LoginFacebook);
}

}  // namespace app::accounts
