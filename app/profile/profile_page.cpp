/*
 * Fills a form from the shared profile and sends the edits to the backend. Awake ties the child
 * controls to the page's properties, Start runs FillForm to put the profile into the controls, and
 * SendProfileData builds its request from the properties, not from the controls, then sends the
 * photo and hides the window. The controls are disabled while a fill or a send is under way, and
 * both early exits of a send enable them again.
 */
#include "app/profile/profile_page.h"

#include <charconv>
#include <exception>
#include <optional>

#include "app/profile/account_sends.h"
#include "app/profile/facebook_login.h"
#include "app/profile/player_profile.h"
#include "core/rest/server_requests.h"
#include "core/shell/game_object_ui_extensions.h"
#include "core/shell/reply_toast.h"
#include "core/shell/toaster.h"
#include "core/shell/window_creator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"

namespace app::profile {

namespace ui = core::shell::GameObjectUiExtensions;
using core::shell::Toaster;

KL_REGISTER(ProfilePage)

namespace {

// The index is the dropdown's value and genderNumber, so the order matters both ways:
// GenderNumberOf searches the table and gender() indexes it.
constexpr const char* kGenderNames[] = {"Unknown", "Male", "Female"};

int GenderNumberOf(const std::string& name) {
  for (int i = 0; i < 3; ++i)
    if (name == kGenderNames[i]) return i;
  // An unlisted name counts as 0, the value SetDropdownValue ignores, so the dropdown then stays
  // as it is.
  return 0;
}

// int.Parse of a whole decimal number: blanks around it and a sign are allowed.
std::optional<int> ParseWholeNumber(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  // from_chars takes a leading minus but rejects a plus, so the plus is dropped by hand.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up: " 2010 " gives 2010, while "2010a" stops at the 'a', a number
  // too large for int sets ec, and blanks alone leave nothing to read.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Null both for a child that is not found and for one without the control, so a single warning in
// the caller covers both cases.
template <class Control>
Control* ControlOf(const engine::Component* page, const std::string& childName) {
  engine::GameObject* child = page->gameObject()->FindChild(childName);
  return child ? child->GetComponent<Control>() : nullptr;
}

}  // namespace

std::string ProfilePage::gender() const {
  if (genderNumber >= 0 && genderNumber < 3) return kGenderNames[genderNumber];
  return std::to_string(genderNumber);
}

void ProfilePage::Awake() {
  // The listeners keep this reference and test it before writing, because a control may raise a
  // change after the page is gone.
  engine::Ref<ProfilePage> self(this);
  auto text = [&](const char* child, std::string ProfilePage::*property) {
    if (auto* input = ControlOf<engine::InputField>(this, child)) {
      input->onValueChanged.AddListener([self, property](std::string v) {
        if (self) self.get()->*property = std::move(v);
      });
    } else {
      engine::Log::Warningf("ProfilePage: no input '{}'", child);
    }
  };
  auto number = [&](const char* child, int ProfilePage::*property) {
    if (auto* dropdown = ControlOf<engine::Dropdown>(this, child)) {
      dropdown->onValueChanged.AddListener([self, property](int v) {
        if (self) self.get()->*property = v;
      });
    } else {
      engine::Log::Warningf("ProfilePage: no dropdown '{}'", child);
    }
  };
  // Wired before Start begins the fill, so a change event raised while the form is being filled
  // reaches the properties too.
  text("First Name Input", &ProfilePage::firstName);
  text("Last Name Input", &ProfilePage::lastName);
  text("Birth Year Input", &ProfilePage::birthYear);
  text("Mail Input", &ProfilePage::email);
  text("Phone Input", &ProfilePage::phoneMobile);
  number("Gender Dropdown", &ProfilePage::genderNumber);
  number("Region Dropdown", &ProfilePage::countryId);
}

void ProfilePage::Start() {
  StartRoutine([this] { return FillForm(); });
}

engine::Task<void> ProfilePage::FillForm() {
  ui::DisableInteractableChildren(this);
  try {
    co_await PlayerProfile::UpdateProfile();
  } catch (const std::exception& e) {
    // A failed fetch leaves the shared profile as it was, so the form may still be filled from an
    // earlier one; with none, the controls are just enabled again.
    engine::Log::Warning(std::string("ProfilePage: the profile could not be fetched: ") + e.what());
  }
  if (const auto& p = PlayerProfile::Profile) {
    SetInputValue("Login Input", p->login);
    SetInputValue("First Name Input", p->firstName);
    SetInputValue("Last Name Input", p->lastName);
    SetInputValue("Birth Year Input", std::to_string(p->birthYear));
    SetInputValue("Mail Input", p->email);
    // Drops the three-character prefix that RunSendProfileData puts back: "998901234567" shows as
    // "901234567". The size test matters because substr throws when it starts past the end.
    if (p->phoneMobile.size() >= 3) SetInputValue("Phone Input", p->phoneMobile.substr(3));
    SetDropdownValue("Gender Dropdown", GenderNumberOf(p->gender));
    SetDropdownValue("Region Dropdown", p->countryId);
  }
  ui::EnableInteractableChildren(this);
  // Set after a failed fetch as well, so waiting pages are not held up by it.
  filled_ = true;
}

void ProfilePage::SetInputValue(const std::string& inputName, const std::string& value) {
  // "0" is what to_string makes of a birth year of 0, so it counts as not given and the input
  // keeps its present text.
  if (value.empty() || value == "0") return;
  if (auto* input = ControlOf<engine::InputField>(this, inputName)) input->setText(value);
  else engine::Log::Warningf("ProfilePage: no input '{}'", inputName);
}

void ProfilePage::SetDropdownValue(const std::string& dropdownName, int value) {
  if (value == 0) return;
  if (auto* dropdown = ControlOf<engine::Dropdown>(this, dropdownName)) dropdown->setValue(value);
  else engine::Log::Warningf("ProfilePage: no dropdown '{}'", dropdownName);
}

void ProfilePage::SendProfileData() {
  StartRoutine([this] { return RunSendProfileData(); });
}

engine::Task<void> ProfilePage::RunSendProfileData() {
  ui::DisableInteractableChildren(this);
  // Parsed before the request is built, so an empty or malformed year stops the send with no
  // request made.
  const std::optional<int> year = ParseWholeNumber(birthYear);
  if (!year) {
    engine::Log::Warningf("ProfilePage: the birth year '{}' is not a whole number; nothing is sent", birthYear);
    ui::EnableInteractableChildren(this);
    co_return;
  }
  core::rest::ShortPlayerData body;
  body.firstName = firstName;
  body.lastName = lastName;
  body.email = email;
  body.birthYear = *year;
  body.gender = gender();
  body.countryId = countryId;
  // An empty number stays empty; otherwise the bare prefix would be sent as a phone number.
  body.phoneMobile = phoneMobile.empty() ? std::string() : "998" + phoneMobile;
  try {
    auto reply = co_await core::rest::ServerRequests::PutPlayerProfileAsync(body);
    core::shell::ShowReplyToast(reply.status, reply.message, Toaster::Position::Bottom, Toaster::Time::OneSecond);
  } catch (const std::exception& e) {
    core::shell::ShowConnectionFailedToast(std::string("ProfilePage: the profile send failed: ") + e.what(),
                                           Toaster::Position::Bottom, Toaster::Time::OneSecond);
    ui::EnableInteractableChildren(this);
    co_return;
  }
  // Reached only when the details got a reply; a send that threw has already returned, leaving the
  // page open and the photo unsent.
  co_await SendProfilePhoto();
  ui::EnableInteractableChildren(this);
  // The window is the page's parent; a page without a parent hides itself.
  engine::Transform* parent = transform()->parent();
  (parent ? parent->gameObject() : gameObject())->SetActive(false);
}

engine::Task<void> ProfilePage::SendProfilePhoto() { return SendPhotoFile(imagePath, "ProfilePage"); }

void ProfilePage::ConnectFacebook() { WithFacebookToken(this, &ProfilePage::RunConnectFacebook); }

engine::Task<void> ProfilePage::RunConnectFacebook(std::string accessToken) {
  return LinkFacebookAccount(std::move(accessToken), "ProfilePage");
}

void ProfilePage::ActivateParentLabel() {
  auto creator = core::shell::WindowCreator::Instance;
  if (!creator) {
    engine::Log::Errorf("ProfilePage: no WindowCreator to open '{}'", ParentsWindow);
    return;
  }
  creator->CreateWindow(ParentsWindow);
}

void ProfilePage::Reflect(engine::Reflector<ProfilePage>& r) {
  r.Method("SendProfileData", &ProfilePage::SendProfileData)
      .Method("ConnectFacebook", &ProfilePage::ConnectFacebook)
      .Method("ActivateParentLabel", &ProfilePage::ActivateParentLabel);
}

}  // namespace app::profile
