// The components that show the profile: id and name labels, the photo, the profile button and
// the TAS-IX switches.
#include <gtest/gtest.h>

#include "app/profile/player_id_label.h"
#include "app/profile/player_photo.h"
#include "app/profile/profile_button.h"
#include "app/profile/student_name_label.h"
#include "app/profile/tas_ix_only.h"
#include "app/profile/tas_ix_tutorial_kostil.h"
#include "core/shell/window_creator.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/image/image_codec.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "profile_fixture.h"

namespace app::profile::test {
namespace {

using engine::GameObject;

// The text given here is what the tests compare against later, so a label that still holds it has
// not been written to. The component under test is added by the caller to the same object, after
// the text is in place.
engine::Text* Label(const std::string& name, const std::string& text) {
  auto* t = GameObject::Create(name)->AddComponent<engine::Text>();
  t->setText(text);
  return t;
}

TEST_F(ProfileFixture, LabelsShowTheIdAndTheName) {
  SignUp("anya");
  core::rest::ShortPlayerData edit;
  edit.firstName = "Anya";
  edit.lastName = "Petrova";
  // The names are stored before either label exists, so whatever profile the labels cause to be
  // fetched already carries them.
  ASSERT_EQ(Run(core::rest::ServerRequests::PutPlayerProfileAsync(edit)).status, "Success");

  auto* idText = Label("Id", "id: ?");
  idText->gameObject()->AddComponent<PlayerIdLabel>();
  auto* nameText = Label("Name", "...");
  nameText->gameObject()->AddComponent<StudentNameLabel>();

  // The starting text doubles as the signal: the wait ends in the first frame in which the id
  // label differs from it.
  ASSERT_TRUE(PumpUntil([&] { return idText->text() != "id: ?"; }));
  ASSERT_TRUE(PlayerProfile::Profile);
  EXPECT_EQ(idText->text(), "id: " + std::to_string(PlayerProfile::Profile->peopleId)) << "the people id, not the player id";
  // This has to be checked before any more frames run. The id has just arrived, and further
  // pumping could use up the name's delay and make the check fail.
  EXPECT_EQ(nameText->text(), "...") << "the name waits a second before its own fetch";
  ASSERT_TRUE(PumpUntil([&] { return nameText->text() != "..."; }));
  EXPECT_EQ(nameText->text(), "Anya Petrova");
}

TEST_F(ProfileFixture, LabelsKeepTheirTextWithoutAProfile) {
  test_backend::Fault offline;
  offline.endpoint = "people/profile";
  // Limiting the fault to GET leaves writes to the same endpoint working; only reading the profile
  // fails.
  offline.method = "GET";
  offline.status = "No Internet Connection";
  backend->InjectFault(offline);
  auto* idText = Label("Id", "id: ?");
  idText->gameObject()->AddComponent<PlayerIdLabel>();
  auto* nameText = Label("Name", "...");
  nameText->gameObject()->AddComponent<StudentNameLabel>();
  // Three seconds of stepping outlast the name label's one-second delay, so both labels have had
  // their chance to ask.
  host.StepSeconds(3);
  // The condition is never true, so this runs the full 60 frames and its false result is dropped
  // on purpose. It gives late replies time to do harm before the texts are checked.
  PumpUntil([] { return false; }, 60);
  EXPECT_EQ(idText->text(), "id: ?");
  EXPECT_EQ(nameText->text(), "...");
}

// The texture passes into the ownership of Resources, and only then is a sprite made over its full
// 8 by 8 area. Callers hold the sprite in a Ref and compare addresses to tell whether the image
// was replaced.
engine::Sprite* Placeholder() {
  auto tex = std::make_unique<engine::Texture2D>();
  tex->width = 8;
  tex->height = 8;
  auto* t = static_cast<engine::Texture2D*>(engine::Resources::Adopt(std::move(tex)));
  return engine::Sprite::Create(t, engine::Rect(0, 0, 8, 8), engine::Vector2(0.5f, 0.5f));
}

TEST_F(ProfileFixture, PhotoIsDownloadedAndShown) {
  SignUp("vika");
  // The source is deliberately not square: 40 by 20 going in and 160 by 160 coming out shows that
  // the sprite's size does not follow the upload.
  auto png = engine::EncodePng(engine::Bitmap(40, 20, engine::Rgba{200, 10, 10, 255}));
  ASSERT_TRUE(png.Ok()) << png.error;
  ASSERT_EQ(Run(core::rest::ServerRequests::SendProfilePhotoAsync(*png.value, "me.png")).status, "Success");

  engine::Ref<engine::Sprite> placeholder = Placeholder();
  auto* g = GameObject::Create("Photo");
  auto* image = g->AddComponent<engine::Image>();
  // The sprite must be set before PlayerPhoto is added. Adding the component takes the image's
  // current sprite as the default at once, which the two checks after it confirm without stepping
  // a frame.
  image->sprite = placeholder;
  // Capture begins before the component is added so that messages logged while it is being added
  // are kept too.
  engine::LogCapture log;
  g->AddComponent<PlayerPhoto>();
  EXPECT_EQ(PlayerPhoto::defaultSprite.get(), placeholder.get());
  EXPECT_EQ(PlayerPhoto::PlayerCachePhoto().get(), placeholder.get());
  ASSERT_TRUE(PumpUntil([&] { return image->sprite.get() != placeholder.get(); }));
  ASSERT_TRUE(PlayerProfile::Profile);
  const std::string url = PlayerProfile::Profile->photoPath;
  ASSERT_FALSE(url.empty());
  EXPECT_TRUE(log.Contains("InitPhoto***"));
  EXPECT_TRUE(log.Contains("DownloadImage***"));
  EXPECT_FALSE(log.ContainsSubstring(url)) << "the photo address is personal data";
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->rect.width, 160);
  EXPECT_EQ(image->sprite->rect.height, 160);
  EXPECT_EQ(PlayerPhoto::PlayerCachePhoto().get(), image->sprite.get());
}

TEST_F(ProfileFixture, NoPhotoAddressShowsThePlaceholderWithoutADownload) {
  SignUp("lena");  // no photo uploaded: empty address
  engine::Ref<engine::Sprite> placeholder = Placeholder();
  auto* g = GameObject::Create("Photo");
  auto* image = g->AddComponent<engine::Image>();
  image->sprite = placeholder;
  engine::LogCapture log;
  auto* photo = g->AddComponent<PlayerPhoto>();
  // The image never changes in this case, so it cannot signal completion; the log message is the
  // only sign that the component has dealt with the empty address.
  ASSERT_TRUE(PumpUntil([&] { return log.Contains("InitPhoto"); }));
  EXPECT_EQ(image->sprite.get(), placeholder.get());
  EXPECT_EQ(photo->lastPhotoUrl, "");
  EXPECT_FALSE(log.ContainsSubstring("DownloadImage"));
}

TEST_F(ProfileFixture, FailedPhotoDownloadKeepsTheImage) {
  core::rest::PlayerData p;
  p.playerId = 5;
  p.photoPath = backend->BaseUrl() + "photos/0123456789abcdef0123456789abcdef";  // no such photo
  // The profile is set by hand, without signing up, so the component finds an address ready and
  // records it in lastPhotoUrl while it is being added.
  PlayerProfile::Profile = p;
  engine::Ref<engine::Sprite> placeholder = Placeholder();
  auto* g = GameObject::Create("Photo");
  auto* image = g->AddComponent<engine::Image>();
  image->sprite = placeholder;
  auto* photo = g->AddComponent<PlayerPhoto>();
  EXPECT_EQ(photo->lastPhotoUrl, p.photoPath);
  ASSERT_TRUE(PumpUntil([] { return !core::media_store::CachedSprites::Loading(); }));
  // The load has ended by now; a few more frames let the component react to the failure before the
  // image is compared.
  host.Step(3);
  EXPECT_EQ(image->sprite.get(), placeholder.get());
  EXPECT_EQ(PlayerPhoto::PlayerCachePhoto().get(), placeholder.get());
}

TEST_F(ProfileFixture, ProfileButtonOpensTheLoginPageForAnAccountWithoutLogin) {
  auto* creator = GameObject::Create("Creator")->AddComponent<core::shell::WindowCreator>();
  creator->path = "Windows";
  struct Case {
    const char* login;
    const char* opened;
  };
  // The two cases differ only in the login: empty leads to the page named by setLoginPage, "kid"
  // to the one named by profilePage. The creator's path is put in front, giving for example
  // "Windows/Set Login".
  for (const Case& c : {Case{"", "Windows/Set Login"}, Case{"kid", "Windows/Profile"}}) {
    core::rest::PlayerData p;
    p.login = c.login;
    PlayerProfile::Profile = p;
    auto* g = GameObject::Create("Profile Button");
    auto* button = g->AddComponent<engine::Button>();
    auto* pb = g->AddComponent<ProfileButton>();
    pb->setLoginPage = "Set Login";
    pb->profilePage = "Profile";
    engine::LogCapture log;  // the templates are absent: the creator names what it looked for
    button->OnPointerClick();
    host.Step();
    EXPECT_TRUE(log.ContainsSubstring(c.opened)) << "login '" << c.login << "'";
    // The other page must not be looked for. An empty login has a zero first character, so that
    // case searches for the profile path, and the closing quote limits the match to that exact
    // name.
    EXPECT_FALSE(log.ContainsSubstring(c.login[0] ? "Windows/Set Login" : "Windows/Profile\""));
  }
}

TEST_F(ProfileFixture, TasIxObjectsFollowTheProfileFlag) {
  struct Case {
    bool tasIx;
    bool shown;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    core::rest::PlayerData p;
    p.isTasIx = c.tasIx;
    PlayerProfile::Profile = p;
    auto* only = GameObject::Create("TasIx Only");
    only->AddComponent<TasIxOnly>();
    // A profile with the flag off destroys this object during the steps below. The Ref then tests
    // false, where the raw pointer would dangle.
    engine::Ref<GameObject> onlyRef = only;

    auto* page = GameObject::Create("Page");
    auto* next = GameObject::Create("Next");
    // The button sits on a child of the page, yet the click is expected to hide the page itself.
    next->SetParent(page);
    auto* tasPage = GameObject::Create("TasIx Page");
    auto* otherPage = GameObject::Create("Other Page");
    // Both targets start hidden, so whichever is active at the end was activated by the click.
    tasPage->SetActive(false);
    otherPage->SetActive(false);
    auto* button = next->AddComponent<engine::Button>();
    auto* k = next->AddComponent<TasIxTutorialKostil>();
    k->tasIxNextObject = tasPage;
    k->noTasIxNextObject = otherPage;
    button->OnPointerClick();
    host.Step(2);

    // The Ref is tested first, so activeSelf is not called on a destroyed object. With the flag
    // off the left side is already false, which equals the expected value.
    EXPECT_EQ(static_cast<bool>(onlyRef) && onlyRef->activeSelf(), c.shown) << c.tasIx;
    if (!c.tasIx) {
      EXPECT_FALSE(onlyRef) << "a non-TAS-IX profile destroys the object";
    }
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(tasPage->activeSelf(), c.tasIx);
    EXPECT_EQ(otherPage->activeSelf(), !c.tasIx);
  }
}

TEST_F(ProfileFixture, TasIxOnlyStaysHiddenWithoutAProfile) {
  test_backend::Fault offline;
  offline.endpoint = "people/profile";
  offline.method = "GET";
  offline.status = "No Internet Connection";
  backend->InjectFault(offline);
  auto* only = GameObject::Create("TasIx Only");
  only->AddComponent<TasIxOnly>();
  engine::Ref<GameObject> ref = only;
  ASSERT_TRUE(PumpUntil([] { return !PlayerProfile::inProgress; }));
  host.Step(2);
  // Not knowing the profile differs from knowing the flag is off: here the object survives and is
  // merely inactive, whereas a profile with the flag off destroys it.
  ASSERT_TRUE(ref);
  EXPECT_FALSE(ref->activeSelf());
}

}  // namespace
}  // namespace app::profile::test
