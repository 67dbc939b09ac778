/*
 * Drives one scripted sign-up through the start scene's real UI objects, found by path, and ends
 * by comparing the stored profile with what was typed. The road base class supplies the host, the
 * backend, frame stepping, taps and waits, so the same steps run on either host. Each form goes
 * from a refused state to an accepted one by changing the fewest inputs, with the send button's
 * state read in between. The order matters: each page exists or takes input only after the step
 * before it, and a wait that fails ends the run with 0.
 */
#pragma once
// A new child registers in full from the start scene: the terms' consent gate, the registration
// page's validators and send gate, the second page with a picked photo, then the launcher;
// written once for the headless and the desktop road.
#include <string>

#include "app/accounts/registration_page.h"
#include "app/accounts/sub_registration_page.h"
#include "app/profile/player_profile.h"
#include "engine/device/device.h"
#include "engine/device/fake_image_picker.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "tests/e2e/road_fixture.h"

namespace e2e {

// Road is a dependent base, so its members are reached through Road:: or this->; it must offer
// what RoadFixture does, such as StartUi, Gate, Stage, Shown, PumpUntil and WaitForScene.
template <class Road>
class RegistrationRoad : public Road {
 protected:
  // Paths are relative to the start scene's canvas, because StartUi puts "Start Canvas/" in front
  // of them.
  static engine::GameObject* Ui(const std::string& path) { return Road::StartUi(path); }
  static engine::Button* ButtonAt(const std::string& path) {
    engine::GameObject* g = Ui(path);
    return g ? g->GetComponent<engine::Button>() : nullptr;
  }
  static engine::InputField* Field(const std::string& path) {
    engine::GameObject* g = Ui(path);
    return g ? g->GetComponent<engine::InputField>() : nullptr;
  }
  // Neither lookup is checked: the path must name an existing object that carries an Image.
  static engine::Color ColorOf(const std::string& path) { return Ui(path)->template GetComponent<engine::Image>()->color; }

  // Returns the new player's id, 0 on failure.
  int RegisterWithAPickedPhoto(const std::string& login) {
    // The device takes ownership through the unique_ptr; this raw pointer is kept to script later
    // picks and is valid only while that picker stays installed.
    auto* picker = new engine::FakeImagePicker;
    engine::Device::SetImagePicker(std::unique_ptr<engine::ImagePickerService>(picker));
    // Set before the scene loads, since without a connection the gate stays at its waiting stage
    // and shows no sign-in pages.
    engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::SceneManager::LoadSceneAsync(0);
    if (!this->PumpUntil([] { return Road::Gate() && Road::Gate()->stage() == Road::Stage::SignInPages; })) {
      // ASSERT macros return void and cannot be used in a method returning int, hence a recorded
      // failure and an explicit 0.
      ADD_FAILURE() << "the gate never reached the sign-in pages";
      return 0;
    }
    // The result needs no check here: a missing or lasting cover records its own failure.
    this->WaitForTheCover();

    // The consent toggle gates the accept button.
    auto* agree = Ui("Terms Of Use Page/Agree Toggle")->template GetComponent<engine::Toggle>();
    engine::Button* accept = ButtonAt("Terms Of Use Page/Accept Button");
    agree->setIsOn(false);
    this->Frames(2);
    EXPECT_FALSE(accept->interactable()) << "the terms are not agreed yet";
    this->Page("terms_not_agreed");
    agree->setIsOn(true);
    this->Frames(2);
    EXPECT_TRUE(accept->interactable());
    this->Tap(accept->gameObject());
    this->Tap(Ui("Language Page/Russian Button"));
    this->Tap(Ui("Language Page/Close Button"));
    this->Tap(Ui("Sign-in Pages/Quick Registration Page/Registration Link"));
    const std::string reg = "Sign-in Pages/Registration Page/";
    // Shown is false both for a page that was not found and for one that is inactive.
    if (!Road::Shown(engine::Ref<engine::GameObject>(Ui("Sign-in Pages/Registration Page")))) {
      ADD_FAILURE() << "the registration link opened no page";
      return 0;
    }

    // Nothing filled: the send button waits; a wrong year turns its field red and keeps it waiting.
    engine::Button* send = ButtonAt(reg + "Register Button");
    this->Frames(2);
    EXPECT_FALSE(send->interactable()) << "an empty form is not sent";
    Field(reg + "Login Input")->setText(login);
    Field(reg + "Password Input")->setText("Secret123");
    // The third character is a small letter L, not the digit 1.
    Field(reg + "Birth Year Input")->setText("20l6");
    // Both dropdowns are set before the check, so the year is the only wrong input left and
    // mending it alone must open the send button.
    Ui(reg + "Gender Dropdown")->template GetComponent<engine::Dropdown>()->setValue(2);
    Ui(reg + "Region Dropdown")->template GetComponent<engine::Dropdown>()->setValue(1);
    this->Frames(2);
    EXPECT_FALSE(send->interactable()) << "a birth year with a letter is not sent";
    const engine::Color wrong = ColorOf(reg + "Birth Year Input");
    // Only the channels are compared, red above green for wrong and the reverse for right, so the
    // exact shades may change.
    EXPECT_GT(wrong.r, wrong.g) << "the wrong year is coloured as wrong";
    this->Page("registration_wrong_year");
    Field(reg + "Birth Year Input")->setText("2016");
    this->Frames(2);
    EXPECT_TRUE(send->interactable()) << "a right form may be sent";
    const engine::Color right = ColorOf(reg + "Birth Year Input");
    EXPECT_GT(right.g, right.r);
    this->Page("registration_filled");
    this->Tap(send->gameObject());
    if (!this->PumpUntil([] { return engine::GameObject::FindObjectOfType<app::accounts::SubRegistrationPage>() != nullptr; }, 600)) {
      ADD_FAILURE() << "the registration never reached the second page";
      return 0;
    }
    auto* sub = engine::GameObject::FindObjectOfType<app::accounts::SubRegistrationPage>();

    // The second page: optional fields, a wrong mail blocks the send until mended; the photo.
    const std::string second = "Sign-in Pages/Sub Registration Page/";
    engine::Button* sendSecond = ButtonAt(second + "Send Button");
    this->Frames(2);
    EXPECT_TRUE(sendSecond->interactable()) << "every field of the second page may stay empty";
    Field(second + "First Name Input")->setText("Малика");
    Field(second + "Last Name Input")->setText("Qo'chqorova");
    Field(second + "Mail Input")->setText("malika-at-home");
    this->Frames(2);
    EXPECT_FALSE(sendSecond->interactable()) << "a mail without @ is not sent";
    Field(second + "Mail Input")->setText("malika@example.uz");

    const std::string photo = std::string(KL_SOURCE_DIR) + "/content/Resources/Profile/Art/Parents.png";
    // An empty pick stands for a cancelled one. It comes first, while imagePath is still empty;
    // after a real pick the check would prove nothing.
    picker->SetNextPick(std::nullopt);
    this->Tap(Ui(second + "Photo Frame/Pick Button"));
    this->Frames(2);
    EXPECT_TRUE(sub->imagePath.empty()) << "a cancelled pick sets no photo";
    picker->SetNextPick(photo);
    this->Tap(Ui(second + "Photo Frame/Pick Button"));
    if (!this->PumpUntil([sub] { return !sub->imagePath.empty(); })) {
      ADD_FAILURE() << "the picked photo never reached the page";
      return 0;
    }
    EXPECT_EQ(sub->imagePath, photo);
    const engine::Color picked = ColorOf(second + "Photo Frame");
    EXPECT_GT(picked.g, picked.r) << "a picked photo colours its frame";
    this->Frames(2);
    // This also covers the mended mail, whose effect on the button was not checked when it was
    // typed.
    EXPECT_TRUE(sendSecond->interactable());
    this->Page("second_page_with_photo");
    this->Tap(sendSecond->gameObject());
    if (!this->WaitForScene(kLauncher)) {
      ADD_FAILURE() << "the second page did not open the launcher";
      return 0;
    }
    // The profile is requested anew instead of read from PlayerProfile::Profile, which the
    // launcher fills for itself.
    auto reply = core::rest::ServerRequests::GetPlayerProfileAsync();
    if (!kl::test::PumpUntilDone(this->host, reply)) {
      ADD_FAILURE() << "no profile after the registration";
      return 0;
    }
    auto profile = reply.Result().data;
    if (!profile) {
      ADD_FAILURE() << "no profile after the registration";
      return 0;
    }
    EXPECT_EQ(profile->login, login);
    EXPECT_EQ(profile->birthYear, 2016) << "the second page keeps the first page's year";
    EXPECT_EQ(profile->countryId, 1) << "and its region";
    // Gender was chosen as dropdown value 2, so this ties that index to the stored word.
    EXPECT_EQ(profile->gender, "Female");
    EXPECT_EQ(profile->firstName, "Малика");
    EXPECT_EQ(profile->email, "malika@example.uz");
    EXPECT_FALSE(profile->photoPath.empty()) << "the picked photo was uploaded";
    this->Frames(2);
    this->Page("launcher");
    // Failed EXPECT checks do not change this value: the caller still gets a positive id, while
    // the test is marked as failed.
    return profile->playerId;
  }
};

}  // namespace e2e
