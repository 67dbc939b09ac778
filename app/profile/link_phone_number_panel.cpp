/*
 * Follows the number typed into an input field and sends it to the server on request.
 * SendPhoneNumber runs Send as a routine of the panel; success refreshes the shared profile and
 * hides the panel, while a refusal or a failed connection shows a toast and leaves it open for
 * another try.
 */
#include "app/profile/link_phone_number_panel.h"

#include <exception>

#include "app/profile/player_profile.h"
#include "core/rest/rest_client.h"
#include "core/rest/server_requests.h"
#include "core/shell/reply_toast.h"
#include "core/shell/toaster.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace app::profile {

using core::shell::Toaster;

KL_REGISTER(LinkPhoneNumberPanel)

void LinkPhoneNumberPanel::Awake() {
  if (!phoneInput) return;
  // Read once here because the listener reports only later changes, and text already in the field
  // would be missed.
  phoneNumber = phoneInput->text();
  engine::Ref<LinkPhoneNumberPanel> self(this);
  phoneInput->onValueChanged.AddListener([self](std::string v) {
    if (self) self->phoneNumber = std::move(v);
  });
}

void LinkPhoneNumberPanel::SendPhoneNumber() {
  StartRoutine([this] { return Send(); });
}

engine::Task<void> LinkPhoneNumberPanel::Send() {
  core::rest::PlayerPhoneData body;
  // The prefix is joined on only for sending: a field with 12345 sends 99812345, and phoneNumber
  // itself stays unchanged for a retry.
  body.phoneMobile = "998" + phoneNumber;
  try {
    auto reply = co_await core::rest::ServerRequests::PutPlayerPhoneAsync(body);
    if (reply.status != core::rest::RestClient::SuccessStatus) {
      core::shell::ShowReplyToast(reply.status, reply.message, Toaster::Position::Bottom, Toaster::Time::OneSecond);
      co_return;
    }
  } catch (const std::exception& e) {
    core::shell::ShowConnectionFailedToast(std::string("LinkPhoneNumberPanel: the phone send failed: ") + e.what(),
                                           Toaster::Position::Bottom, Toaster::Time::OneSecond);
    co_return;
  }
  // The profile fetch runs on its own, so hiding this panel (which stops its routines) first
  // still brings the shared profile the new phone.
  PlayerProfile::UpdateProfile().Forget();
  gameObject()->SetActive(false);
}

void LinkPhoneNumberPanel::Reflect(engine::Reflector<LinkPhoneNumberPanel>& r) {
  r.Field("phoneInput", &LinkPhoneNumberPanel::phoneInput);
  r.Method("SendPhoneNumber", &LinkPhoneNumberPanel::SendPhoneNumber);
}

}  // namespace app::profile
