/*
 * The boy or girl choice is not kept in a variable: the active marker object is the choice. Choose
 * switches markers and buttons together, RunQuickRegistration reads the boy marker for the
 * request, and Unlock rebuilds the button states from the markers. A successful reply goes to
 * CompleteSignIn with the loading screen; a failure unlocks the page for another try.
 */
#include "app/accounts/quick_registration_page.h"

#include <exception>

#include "app/accounts/sign_in_completion.h"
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

KL_REGISTER(QuickRegistrationPage)

void QuickRegistrationPage::Awake() {
  if (loadingScreen) loadingScreen->SetActive(false);
}

// Choose(true) disables boyButton, enables girlButton, shows the boy marker and hides the girl
// one. Each reference is tested by itself, so an unset one does not stop the rest.
void QuickRegistrationPage::Choose(bool isBoy) {
  // The button of the current choice is the one that cannot be pressed.
  if (boyButton) boyButton->setInteractable(!isBoy);
  if (girlButton) girlButton->setInteractable(isBoy);
  if (boy) boy->SetActive(isBoy);
  if (girl) girl->SetActive(!isBoy);
}

void QuickRegistrationPage::OnBoyClicked() { Choose(true); }
void QuickRegistrationPage::OnGirlClicked() { Choose(false); }

void QuickRegistrationPage::QuickRegistration() {
  StartRoutine([this] { return RunQuickRegistration(); });
}

engine::Task<void> QuickRegistrationPage::RunQuickRegistration() {
  // The lock can take in the choice buttons too, which is why the failing paths end in Unlock and
  // not in a plain enable.
  ui::DisableInteractableChildren(this);
  core::rest::QuickRegistrationData body;
  // Anything but an active boy marker is sent as Female, an unset marker included.
  body.gender = (boy && boy->activeSelf()) ? core::rest::Gender::Male : core::rest::Gender::Female;
  core::rest::Jsend<std::optional<core::rest::AuthorizationData>> reply;
  try {
    reply = co_await core::rest::ServerRequests::RegisterQuickAsync(body);
  } catch (const std::exception& e) {
    ShowConnectionFailedToast(std::string("QuickRegistrationPage: the registration failed: ") + e.what(),
                              Toaster::Position::Bottom, Toaster::Time::OneSecond);
    Unlock();
    co_return;
  }
  if (reply.status == core::rest::RestClient::SuccessStatus && reply.data) {
    // On true the controls stay locked; only a failed completion gives the page back.
    if (!co_await CompleteSignIn(loadingScreen, *reply.data)) Unlock();
    co_return;
  }
  ShowReplyToast(reply.status, reply.message, Toaster::Position::Bottom, Toaster::Time::OneSecond);
  Unlock();
}

void QuickRegistrationPage::Unlock() {
  // Enabling has to come first, as it would undo the disabled button that Choose sets. With
  // neither marker active, Choose is not called.
  ui::EnableInteractableChildren(this);
  // The chosen button stays the one that cannot be pressed.
  if (boy && boy->activeSelf()) Choose(true);
  else if (girl && girl->activeSelf()) Choose(false);
}

void QuickRegistrationPage::Reflect(engine::Reflector<QuickRegistrationPage>& r) {
  // The choice has no field of its own, and Awake does not set one: the markers' active state in
  // the scene is the starting choice.
  r.Field("boyButton", &QuickRegistrationPage::boyButton)
      .Field("girlButton", &QuickRegistrationPage::girlButton)
      .Field("boy", &QuickRegistrationPage::boy)
      .Field("girl", &QuickRegistrationPage::girl)
      .Field("loadingScreen", &QuickRegistrationPage::loadingScreen);
  r.Method("OnBoyClicked", &QuickRegistrationPage::OnBoyClicked);
  r.Method("OnGirlClicked", &QuickRegistrationPage::OnGirlClicked);
  r.Method("QuickRegistration", &QuickRegistrationPage::QuickRegistration);
}

}  // namespace app::accounts
