/*
 * Drives the first registration form. The text fields and dropdowns are mirrored into members, and
 * a press starts a coroutine that checks the birth year, sends the account request and waits for
 * the reply. On success the credentials are stored, the second page is given the registered values
 * and shown, and this page hides itself. A bad year, a failed send or a refusal leaves the page
 * open with its button unlocked for another try.
 */
#include "app/accounts/registration_page.h"

#include <charconv>
#include <exception>

#include "app/accounts/bound_input.h"
#include "app/accounts/sub_registration_page.h"
#include "app/accounts/sign_in_completion.h"
#include "core/rest/rest_client.h"
#include "core/rest/server_requests.h"
#include "core/shell/reply_toast.h"
#include "core/shell/toaster.h"
#include "engine/core/log.h"
#include "engine/core/while_alive.h"

namespace app::accounts {

using core::shell::ShowConnectionFailedToast;
using core::shell::ShowReplyToast;

using core::shell::Toaster;

KL_REGISTER(RegistrationPage)

std::string RegistrationPage::GenderName(int number) {
  switch (number) {
    case 0: return "Unknown";
    case 1: return "Male";
    case 2: return "Female";
    default: return std::to_string(number);
  }
}

// The whole trimmed text must be one number. " +2015 " is cut to "+2015", loses its plus and gives
// 2015, while "2015a" stops at the "a" and gives none.
std::optional<int> RegistrationPage::ParseWholeNumber(const std::string& text) {
  size_t b = text.find_first_not_of(" \t\r\n");
  size_t e = text.find_last_not_of(" \t\r\n");
  // Blank text leaves both positions at npos, so this must come before they are used to build the
  // view.
  if (b == std::string::npos) return std::nullopt;
  std::string_view s(text.data() + b, e - b + 1);
  // from_chars accepts a leading minus but no plus, so the plus is taken off by hand.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // A number too large for int sets ec and gives none instead of a wrapped value.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

void RegistrationPage::Awake() {
  BindText(this, loginInput, &login);
  BindText(this, passwordInput, &password);
  BindText(this, birthYearInput, &birthYear);
  if (genderDropdown) {
    // The listener reports later changes, so the value already selected is read here.
    genderNumber = genderDropdown->value();
    genderDropdown->onValueChanged.AddListener(engine::WhileAlive(this, [](RegistrationPage& page, int v) { page.genderNumber = v; }));
  }
  if (regionDropdown) {
    regionId = regionDropdown->value();
    regionDropdown->onValueChanged.AddListener(engine::WhileAlive(this, [](RegistrationPage& page, int v) { page.regionId = v; }));
  }
}

void RegistrationPage::SetRegisterInteractable(bool value) {
  if (registerButton) registerButton->setInteractable(value);
}

void RegistrationPage::Register() {
  StartRoutine([this] { return RunRegister(); });
}

engine::Task<void> RegistrationPage::RunRegister() {
  // Locked before the first wait, so a second press cannot send the same registration while one is
  // under way.
  SetRegisterInteractable(false);
  const auto year = ParseWholeNumber(birthYear);
  if (!year) {
    engine::Log::Warning("RegistrationPage: the birth year is no whole number; nothing is sent");
    SetRegisterInteractable(true);
    co_return;
  }
  core::rest::RegistrationData body;
  body.login = login;
  body.password = password;
  body.birthYear = *year;
  // The dropdown's value goes out unchanged as the continent id, and the second page later gets
  // the same number as its country id.
  body.continentId = regionId;
  body.gender = gender();
  core::rest::Jsend<std::optional<core::rest::AuthorizationData>> reply;
  try {
    reply = co_await core::rest::ServerRequests::RegisterAsync(body);
  } catch (const std::exception& e) {
    ShowConnectionFailedToast(std::string("RegistrationPage: the registration failed: ") + e.what(),
                              Toaster::Position::Bottom, Toaster::Time::ThreeSecond);
    SetRegisterInteractable(true);
    co_return;
  }
  // Unlocking ahead of the status test covers a refusal as well as a success.
  SetRegisterInteractable(true);
  if (reply.status == core::rest::RestClient::SuccessStatus && reply.data) {
    StoreCredentials(*reply.data);
    if (engine::GameObject* sub = subRegistrationPage.get()) {
      if (auto* next = sub->GetComponent<SubRegistrationPage>()) {
        // Filled in before the page is activated, so its profile send can repeat them.
        next->registeredBirthYear = body.birthYear;
        next->registeredCountryId = body.continentId;
        next->registeredGender = body.gender.value_or(std::string());
      }
      sub->SetActive(true);
    }
    gameObject()->SetActive(false);  // last: it stops this routine
    co_return;
  }
  // Also reached by a success status that carries no data, since there are no credentials to go on
  // with.
  ShowReplyToast(reply.status, reply.message, Toaster::Position::Bottom, Toaster::Time::ThreeSecond);
}

void RegistrationPage::Reflect(engine::Reflector<RegistrationPage>& r) {
  r.Field("registerButton", &RegistrationPage::registerButton)
      .Field("subRegistrationPage", &RegistrationPage::subRegistrationPage)
      .Field("loginInput", &RegistrationPage::loginInput)
      .Field("passwordInput", &RegistrationPage::passwordInput)
      .Field("birthYearInput", &RegistrationPage::birthYearInput)
      .Field("genderDropdown", &RegistrationPage::genderDropdown)
      .Field("regionDropdown", &RegistrationPage::regionDropdown);
  r.Method("Register", &RegistrationPage::Register);
}

}  // namespace app::accounts
