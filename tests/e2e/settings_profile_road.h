/*
 * Drives the launcher by tapping objects found by their scene paths, then checks what follows in
 * the live objects, in PlayerPrefs and in the backend. The walk seeds the backend first, because
 * the parents' list and the leaderboard show what the seeding put there. The id of the seeded
 * parent request is kept in a field until its confirmation is checked. One profile page pointer
 * goes from its opening through the parents and phone step to the edit step, whose send closes the
 * window, so nothing may use it afterwards. The phone number sent in the middle step is checked
 * again after the final send.
 */
#pragma once
// The settings corner, the tutorial, the profile page with the parents' window and the phone
// panel, and the leaderboard, walked from the launcher by a returning player; written once for
// the headless and the desktop road.
#include <cmath>
#include <string>

#include "app/leaderboard/leaderboard_entry_view.h"
#include "app/leaderboard/leaderboard_panel.h"
#include "app/profile/link_phone_number_panel.h"
#include "app/profile/parent_link_view.h"
#include "app/profile/parent_links_panel.h"
#include "app/profile/profile_page.h"
#include "core/shell/mute_sound_button.h"
#include "core/shell/side_screen.h"
#include "core/shell/tutorial_screen.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/rect_transform.h"
#include "engine/device/fake_image_picker.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "tests/e2e/road_fixture.h"

namespace e2e {

// Road supplies the host, the backend, the taps, the frame pumping and the pictures. As the base
// depends on a template parameter, its members must be reached through this->, or the compiler
// does not look for them there.
template <class Road>
class SettingsProfileRoad : public Road {
 protected:
  // Ends with a slash so that a child's path can be appended directly. The side screen lies
  // outside it and is addressed by its full path.
  static constexpr const char* kMain = "Launcher Canvas/Launcher/Main Screen/";

  static engine::GameObject* At(const std::string& path) { return engine::GameObject::Find(path); }

  // Twelve more players for the table, and a parent asking to link to `player`.
  void SeedTheBackend(int player) {
    // Twelve classmates and the player make at least thirteen, enough to fill the leaderboard's
    // first page of ten.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(kl::test::RegisterPlayer(this->host, "classmate" + std::to_string(i)));
    // The parents' window must later show these values as "id: 4242" and "Malika Karimova".
    parentRequest = this->backend->SeedParentLinkRequest(player, "Malika", "Karimova", 4242);
  }

  // Expects a closed menu, sound on and the speed preset, and puts all three back by its end, so
  // the later steps start from the same state.
  void SideMenuMuteAndPreset() {
    auto* side = core::shell::SideScreen::Instance.get();
    ASSERT_NE(side, nullptr) << "the launcher has no side menu";
    EXPECT_FALSE(side->isOpen());
    this->Tap(At(std::string(kMain) + "Top Block/Menu Button"));
    ASSERT_TRUE(side->isOpen());
    this->Frames(30);  // it slides in
    this->Page("side_menu");

    engine::GameObject* muteObject = At("Launcher Canvas/Side Screen/Panel/Mute Button");
    ASSERT_NE(muteObject, nullptr);
    auto* mute = muteObject->GetComponent<core::shell::MuteSoundButton>();
    // The label is remembered rather than spelled out, so the check needs only a change and a
    // return, whatever the wording.
    const std::string muteLabel = mute->buttonText->text();
    this->Tap(muteObject);
    EXPECT_EQ(engine::AudioListener::volume(), 0) << "muted";
    EXPECT_NE(mute->buttonText->text(), muteLabel) << "the label now offers the sound back";
    this->Frames(2);
    this->Page("muted");
    this->Tap(muteObject);
    EXPECT_EQ(engine::AudioListener::volume(), 1) << "unmuted";
    EXPECT_EQ(mute->buttonText->text(), muteLabel);

    this->Tap(At("Launcher Canvas/Side Screen/Panel/Settings Button"));
    engine::GameObject* page = At("Launcher Canvas/Side Screen/Settings Page");
    ASSERT_NE(page, nullptr) << "the settings button opens the settings page";
    EXPECT_FALSE(side->isOpen()) << "the settings page takes the side menu away";
    // The default of -1 tells a missing key from a stored 0, which is the speed preset.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Quality", -1), 0) << "a first start applies the speed preset";
    this->Tap(At("Launcher Canvas/Side Screen/Settings Page/Panel/Quality Button"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Quality", -1), 1);
    engine::GameObject* glow = At("Launcher Canvas/Side Screen/Post FX");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->activeInHierarchy()) << "the quality preset lays its glow over the screen";
    this->Frames(10);
    this->Page("settings_quality");
    this->Tap(At("Launcher Canvas/Side Screen/Settings Page/Panel/Speed Button"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Quality", -1), 0);
    EXPECT_FALSE(glow->activeInHierarchy()) << "the speed preset takes the glow away";
    this->Frames(10);
    this->Page("settings_speed");
    this->Tap(At("Launcher Canvas/Side Screen/Settings Page/Panel/Close Button"));
    // The page is read through a plain pointer after its close, so this step relies on the page
    // being hidden and not destroyed.
    EXPECT_FALSE(page->activeInHierarchy());
    this->Frames(190);  // the battery picture stays 3 seconds
  }

  void Tutorial() {
    // Without this, a 1 left from an earlier run would satisfy the check at the end even if the
    // tutorial wrote nothing.
    engine::PlayerPrefs::DeleteKey("First");
    this->Tap(At(std::string(kMain) + "Up Menu/Tutorial Button"));
    // The window goes with its last page's press, so it is held by a checked handle.
    engine::Ref<core::shell::TutorialScreen> tutorial(
        engine::GameObject::FindObjectOfType<core::shell::TutorialScreen>());
    ASSERT_TRUE(tutorial) << "the tutorial window did not open";
    for (int page = 0; page < 3; ++page) {
      SCOPED_TRACE("page " + std::to_string(page + 1));
      ASSERT_EQ(tutorial->currentPageIndex(), page);
      engine::GameObject* shown = tutorial->pages[page].get();
      ASSERT_TRUE(shown->activeInHierarchy());
      EXPECT_TRUE(tutorial->Audio->isPlaying()) << "each page speaks";
      this->Frames(2);
      this->Page("tutorial_" + std::to_string(page + 1));
      // The button is looked up under the page now shown. The third press closes the window, so
      // neither the page nor its button is touched after it.
      this->Tap(shown->FindChild("Next Button"));
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("First"), 1) << "the first run is marked done";
    // Passes whether the window was destroyed or only hidden. The handle is tested first, so a
    // dead window is never dereferenced.
    EXPECT_TRUE(!tutorial || !tutorial->gameObject()->activeInHierarchy())
        << "the last button closes the tutorial";
  }

  app::profile::ProfilePage* OpenProfile() {
    this->Tap(At(std::string(kMain) + "Top Block/Player Profile"));
    auto* page = engine::GameObject::FindObjectOfType<app::profile::ProfilePage>();
    // An ASSERT can't be used in a function that returns a value, so the failure is recorded by
    // hand and the caller must check for null.
    if (!page) {
      ADD_FAILURE() << "the profile button opened no profile page";
      return nullptr;
    }
    EXPECT_TRUE(this->PumpUntil([page] { return page->filled(); })) << "the form was never filled";
    return page;
  }

  void ParentsAndPhone(app::profile::ProfilePage* page, int player) {
    this->Tap(page->gameObject()->FindChild("Parents Button"));
    ASSERT_TRUE(this->PumpUntil([] { return engine::GameObject::FindObjectOfType<app::profile::ParentLinkView>() != nullptr; }))
        << "the parents' window lists no request";
    auto* row = engine::GameObject::FindObjectOfType<app::profile::ParentLinkView>();
    EXPECT_EQ(row->parentNameLabel->text(), "id: 4242\nMalika Karimova");
    this->Frames(2);
    // The list's card holds its requests: their heights and a margin of 120.
    auto* listRect = dynamic_cast<engine::RectTransform*>(row->gameObject()->parent()->transform());
    auto* rowRect = dynamic_cast<engine::RectTransform*>(row->transform());
    ASSERT_TRUE(listRect && rowRect);
    // The row's height loses its fraction before the margin is added: a row of 150.6 would give
    // 150 + 120 = 270. One row is enough for the sum because one request was seeded.
    EXPECT_FLOAT_EQ(listRect->rect().height, std::trunc(rowRect->rect().height) + 120);
    this->Page("parents");
    // Taken before the tap, since confirming destroys the row. The wait below ends when this
    // handle turns empty, and the plain row pointer is dead from then on.
    engine::Ref<app::profile::ParentLinkView> answered(row);
    this->Tap(row->gameObject()->FindChild("Confirm Button"));
    ASSERT_TRUE(this->PumpUntil([&answered] { return !answered; })) << "a confirmed row goes";
    EXPECT_EQ(this->backend->ParentLinkState(parentRequest), "confirmed");
    // Windows go with their close, so they are held by checked handles.
    engine::Ref<app::profile::ParentLinksPanel> list(engine::GameObject::FindObjectOfType<app::profile::ParentLinksPanel>());
    ASSERT_TRUE(list);
    this->Tap(list->gameObject()->FindChild("Close Button"));
    EXPECT_TRUE(!list || !list->gameObject()->activeInHierarchy());

    this->Tap(page->gameObject()->FindChild("Phone Button"));
    engine::GameObject* panel = page->gameObject()->FindChild("Phone Panel");
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    // Typed without the 998 prefix; the profile must end up with 998935554433.
    panel->FindChild("Phone Number Input")->GetComponent<engine::InputField>()->setText("935554433");
    this->Frames(2);
    this->Page("phone");
    this->Tap(panel->FindChild("Send Button"));
    ASSERT_TRUE(this->PumpUntil([panel] { return !panel->activeInHierarchy(); })) << "a sent phone closes its panel";
    // The closed panel alone doesn't show that the profile was updated, so the stored number is
    // awaited separately, with a guard for a profile that is still null.
    ASSERT_TRUE(this->PumpUntil([] {
      return app::profile::PlayerProfile::Profile && app::profile::PlayerProfile::Profile->phoneMobile == "998935554433";
    }));
    (void)player;
  }

  void EditAndSend(app::profile::ProfilePage* page, int player) {
    auto* picker = new engine::FakeImagePicker;
    // The device takes ownership of the picker. The plain pointer stays only to choose the next
    // picture, which must happen before the pick button is tapped.
    engine::Device::SetImagePicker(std::unique_ptr<engine::ImagePickerService>(picker));
    picker->SetNextPick(std::string(KL_SOURCE_DIR) + "/content/Resources/Profile/Art/Parents.png");
    engine::GameObject* g = page->gameObject();
    g->FindChild("First Name Input")->GetComponent<engine::InputField>()->setText("Malika");
    g->FindChild("Last Name Input")->GetComponent<engine::InputField>()->setText("Qo'chqorova");
    g->FindChild("Birth Year Input")->GetComponent<engine::InputField>()->setText("2016");
    // Option 2 must come back from the backend as "Female", and region option 1 as country id 1.
    g->FindChild("Gender Dropdown")->GetComponent<engine::Dropdown>()->setValue(2);
    g->FindChild("Region Dropdown")->GetComponent<engine::Dropdown>()->setValue(1);
    this->Tap(g->FindPath("Photo Frame/Pick Button"));
    ASSERT_TRUE(this->PumpUntil([page] { return !page->imagePath.empty(); })) << "the picked photo reached the page";
    this->Frames(2);
    this->Page("profile_edited");
    // The window is the page's parent, and its handle must be taken before the send, while the
    // page is still alive.
    engine::Ref<engine::GameObject> window(page->transform()->parent()->gameObject());
    this->Tap(g->FindChild("Send Button"));
    ASSERT_TRUE(this->PumpUntil([&window] { return !window || !window->activeInHierarchy(); }))
        << "the window closes after the send";
    // The profile is requested again, so the checks compare what a server reply holds and not what
    // the form still shows.
    auto reply = core::rest::ServerRequests::GetPlayerProfileAsync();
    ASSERT_TRUE(kl::test::PumpUntilDone(this->host, reply));
    auto profile = reply.Result().data;
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->firstName, "Malika");
    EXPECT_EQ(profile->lastName, "Qo'chqorova");
    EXPECT_EQ(profile->birthYear, 2016);
    EXPECT_EQ(profile->gender, "Female");
    EXPECT_EQ(profile->countryId, 1);
    // This form step never typed the number; it was sent from the phone panel earlier, and saving
    // the other fields must not lose it.
    EXPECT_EQ(profile->phoneMobile, "998935554433");
    EXPECT_FALSE(profile->photoPath.empty()) << "the photo was uploaded";
    (void)player;
  }

  void Leaderboard() {
    this->Tap(At(std::string(kMain) + "Up Menu/Leaderboard Button"));
    auto* panel = engine::GameObject::FindObjectOfType<app::leaderboard::LeaderboardPanel>();
    ASSERT_NE(panel, nullptr) << "no leaderboard window";
    ASSERT_TRUE(this->PumpUntil([panel] { return panel->shownRows() > 0; })) << "the leaderboard shows no rows";
    EXPECT_EQ(panel->shownRows(), 10) << "the first page of ten, the player among them";
    int own = 0;
    // Empty and inactive views are skipped. The player's row is recognised by its colour, and
    // counting the matches catches both a missing highlight and a doubled one.
    for (const auto& v : panel->leaderboardEntryViews)
      if (v && v->gameObject()->activeSelf() &&
          v->GetComponent<engine::Image>()->color == app::leaderboard::LeaderboardEntryView::PlayerColor) {
        ++own;
        EXPECT_EQ(v->playerIdLabel->text(), "Игрок");
      }
    EXPECT_EQ(own, 1) << "the player's own row is green";
    this->Frames(70);  // the photo's toast goes
    this->Page("leaderboard");
  }

  // From a returning player's launcher through every page of the settings and the profile.
  void WalkSettingsProfileAndLeaderboard(int player) {
    SeedTheBackend(player);
    SideMenuMuteAndPreset();
    Tutorial();
    app::profile::ProfilePage* page = OpenProfile();
    // Stops the walk here, as the steps below dereference the page at once.
    ASSERT_NE(page, nullptr);
    this->Frames(2);
    this->Page("profile");
    ParentsAndPhone(page, player);
    EditAndSend(page, player);
    Leaderboard();
  }

  // Stays 0 until the seeding stores the request's id, so the parents' step can't run before it.
  int parentRequest = 0;
};

}  // namespace e2e
