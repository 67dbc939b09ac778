/*
 * Runs the second registration step, where the user sends profile details or skips them. A send
 * locks the controls, puts the profile, then sends the photo and loads the launcher scene, each
 * step waiting for the one before. Skipping goes straight to the launcher. The values from the
 * first page must be in place before the send, as they are copied into the request.
 */
#include "app/accounts/sub_registration_page.h"

#include <exception>

#include "app/accounts/bound_input.h"
#include "app/accounts/facebook_login.h"
#include "app/accounts/sign_in_completion.h"
#include "app/profile/account_sends.h"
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

KL_REGISTER(SubRegistrationPage)

void SubRegistrationPage::Awake() {
  BindText(this, firstNameInput, &firstName);
  BindText(this, lastNameInput, &lastName);
  BindText(this, emailInput, &email);
  BindText(this, phoneInput, &phone);
}

void SubRegistrationPage::SendProfileData() {
  StartRoutine([this] { return RunSendProfileData(); });
}

// A failed connection or a refused profile ends the routine early with the controls unlocked, and
// neither the photo nor the launcher is then tried.
engine::Task<void> SubRegistrationPage::RunSendProfileData() {
  ui::DisableInteractableChildren(this);
  core::rest::ShortPlayerData body;
  body.firstName = firstName;
  body.lastName = lastName;
  body.email = email;
  // The prefix is added only to a number that was typed: "901234567" becomes "998901234567", and
  // an empty field stays empty instead of sending a bare "998".
  body.phoneMobile = phone.empty() ? std::string() : "998" + phone;
  // A value the first page did not hand over is not assigned, so the request keeps its own default
  // for that field.
  if (registeredBirthYear) body.birthYear = *registeredBirthYear;
  if (registeredCountryId) body.countryId = *registeredCountryId;
  if (!registeredGender.empty()) body.gender = registeredGender;
  Toaster::ShowMessage(core::rest::RequestsKeys::WaitingResponse, Toaster::Position::Bottom, Toaster::Time::HalfSecond);
  core::rest::Jsend<std::optional<core::rest::PlayerData>> reply;
  try {
    reply = co_await core::rest::ServerRequests::PutPlayerProfileAsync(body);
  } catch (const std::exception& e) {
    ShowConnectionFailedToast(std::string("SubRegistrationPage: the profile send failed: ") + e.what(),
                              Toaster::Position::Bottom, Toaster::Time::ThreeSecond);
    ui::EnableInteractableChildren(this);
    co_return;
  }
  // Shown for success and refusal alike, so the server's message is seen before the status decides
  // what follows.
  ShowReplyToast(reply.status, reply.message, Toaster::Position::Bottom, Toaster::Time::ThreeSecond);
  if (reply.status != core::rest::RestClient::SuccessStatus) {
    ui::EnableInteractableChildren(this);
    co_return;
  }
  // The photo task returns no result, so nothing here tests whether the photo was accepted before
  // the launcher is loaded.
  co_await SendProfilePhoto();
  co_await LoadLauncherScene();
  // Runs whether or not the launcher loaded, so a failed load does not leave the page locked.
  ui::EnableInteractableChildren(this);
}

// Returns the helper's task directly, with no coroutine frame of its own; the caller's co_await
// waits on that task.
engine::Task<void> SubRegistrationPage::SendProfilePhoto() {
  return app::profile::SendPhotoFile(imagePath, "SubRegistrationPage");
}

// RunConnectFacebook is passed as the step that takes the token, so the token is not kept in a
// member of the page.
void SubRegistrationPage::ConnectFacebook() { WithFacebookToken(this, &SubRegistrationPage::RunConnectFacebook); }

engine::Task<void> SubRegistrationPage::RunConnectFacebook(std::string accessToken) {
  return app::profile::LinkFacebookAccount(std::move(accessToken), "SubRegistrationPage");
}

void SubRegistrationPage::Skip() {
  ui::DisableInteractableChildren(this);
  StartRoutine([this]() -> engine::Task<void> {
    // A launcher that cannot load gives the page back rather than leaving it locked.
    if (!co_await LoadLauncherScene()) ui::EnableInteractableChildren(this);
  });
}

// The photo path and the registered values are not listed here, as they are set by other code
// while the app runs.
void SubRegistrationPage::Reflect(engine::Reflector<SubRegistrationPage>& r) {
  r.Field("firstNameInput", &SubRegistrationPage::firstNameInput)
      .Field("lastNameInput", &SubRegistrationPage::lastNameInput)
      .Field("emailInput", &SubRegistrationPage::emailInput)
      .Field("phoneInput", &SubRegistrationPage::phoneInput);
  r.Method("SendProfileData", &SubRegistrationPage::SendProfileData);
  r.Method("ConnectFacebook", &SubRegistrationPage::ConnectFacebook);
  r.Method("Skip", &SubRegistrationPage::Skip);
}

}  // namespace app::accounts
