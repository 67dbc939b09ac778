// The settings corner: graphics preset, side menu, voice tutorial, mute button, volume slider,
// frame-time readout, one-shot sound.
#include <gtest/gtest.h>

#include "core/localization/localization.h"
#include "core/localization/localized_database.h"
#include "core/shell/audio_play_event.h"
#include "core/shell/fps.h"
#include "core/shell/mute_sound_button.h"
#include "core/shell/settings.h"
#include "core/shell/side_screen.h"
#include "core/shell/toaster.h"
#include "core/shell/tutorial_screen.h"
#include "core/shell/volume_slider.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/host/headless_host.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/render/screen.h"
#include "engine/settings/settings.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/support/app_test_support.h"

using namespace core::shell;
using core::localization::Locale;
using core::localization::Localization;
using engine::GameObject;

namespace {

// Language and volume belong to the whole process, not to a scene, so they are reset both before
// and after each test. Otherwise a muted or English test would change the labels and volumes that
// the next one expects.
class SettingsCorner : public ::testing::Test {
 protected:
  void SetUp() override {
    appData_.emplace("settings");
    Localization::Reset();
    engine::AudioListener::setVolume(1);
  }
  void TearDown() override {
    Localization::Reset();
    engine::AudioListener::setVolume(1);
  }
  // An inactive object, so fields can be set before the components wake.
  static GameObject* Inactive(const std::string& name) {
    GameObject* g = GameObject::Create(name);
    g->SetActive(false);
    return g;
  }

  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  std::optional<kl::test::TempAppData> appData_;
};

// Plain pointers to objects owned by the scene, valid only as long as those objects live.
struct PresetObjects {
  Settings* settings;
  GameObject* postFx;
  engine::Button* quality;
  engine::Button* speed;
};

// Builds a settings page the way a scene would. The root stays inactive until all three references
// are set, because waking the page applies the stored preset to them at once. Each call therefore
// acts as a fresh opening of the page and can be repeated to check what was stored.
PresetObjects MakePreset() {
  GameObject* root = GameObject::Create("Settings Page");
  root->SetActive(false);
  GameObject* fx = GameObject::Create("PostFX");
  auto* q = GameObject::Create("Quality")->AddComponent<engine::Button>();
  auto* s = GameObject::Create("Speed")->AddComponent<engine::Button>();
  auto* settings = root->AddComponent<Settings>();
  settings->PostFX = fx;
  settings->Qualitybutt = q;
  settings->Speedbutt = s;
  root->SetActive(true);
  return {settings, fx, q, s};
}

// On the settings page the battery sits in the panel's top-left corner, beside the title: it
// covers neither choice (it lay over both labels in the middle of the panel before).
TEST_F(SettingsCorner, TheBatteryLeavesBothChoicesInSight) {
  // A fixed resolution makes the measured boxes repeatable. It is global, so the test puts it back
  // at the end.
  engine::Screen::SetResolution(1280, 720);
  auto ui = [](const std::string& name, GameObject* parent) {
    return GameObject::Attach(GameObject::CreateDetached(name, true), parent);
  };
  GameObject* canvas = ui("Canvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  GameObject* panel = ui("Panel", canvas);
  auto* panelRect = dynamic_cast<engine::RectTransform*>(panel->transform());
  panelRect->sizeDelta = {700, 430};
  engine::Button* choice[2];
  // The centres are 320 apart and each button is 260 wide, which leaves a gap of 60 between them.
  // A battery in the middle of the panel would cover that gap and reach into both buttons.
  for (int i = 0; i < 2; ++i) {
    GameObject* b = ui(i == 0 ? "Quality" : "Speed", panel);
    auto* r = dynamic_cast<engine::RectTransform*>(b->transform());
    r->sizeDelta = {260, 210};
    r->anchoredPosition = {i == 0 ? -160.f : 160.f, -15};
    choice[i] = b->AddComponent<engine::Button>();
  }
  GameObject* root = GameObject::Create("Settings Page");
  root->SetActive(false);
  // PostFX is left unset here, so applying a preset also has to work for a page without that
  // object.
  auto* settings = root->AddComponent<Settings>();
  settings->Qualitybutt = choice[0];
  settings->Speedbutt = choice[1];
  root->SetActive(true);
  host.Step();
  settings->Quality();
  ASSERT_TRUE(Toaster::clone);
  host.Step();
  // Corner 0 is the lower left and corner 2 the upper right, so the box has its origin at the
  // bottom and y grows upwards. That is why the top edge is y + height in the checks below.
  auto box = [](GameObject* g) {
    engine::Vector3 c[4];
    dynamic_cast<engine::RectTransform*>(g->transform())->GetWorldCorners(c);
    return engine::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  };
  const engine::Rect battery = box(Toaster::clone->GetChild(0));
  const engine::Rect page = box(panel);
  EXPECT_GE(battery.x, page.x);
  EXPECT_LE(battery.y + battery.height, page.y + page.height + 0.5f) << "inside the panel";
  for (engine::Button* b : choice) {
    const engine::Rect r = box(b->gameObject());
    // Two boxes are apart when one lies wholly to the left, right, below or above the other. One
    // true side is enough, and touching edges count as apart.
    const bool apart = battery.x + battery.width <= r.x || r.x + r.width <= battery.x ||
                       battery.y + battery.height <= r.y || r.y + r.height <= battery.y;
    EXPECT_TRUE(apart) << b->name() << " lies under the battery";
  }
  engine::Screen::Reset();
}

TEST_F(SettingsCorner, FirstStartAppliesSpeedSilentlyAndAPressShowsTheBattery) {
  // Shadows start at All, so the Disable expected below can only come from the page applying its
  // preset.
  engine::Device::Platform().SetShadows(engine::ShadowQuality::All);
  PresetObjects p = MakePreset();
  // The fallback of -1 tells a missing key from a stored 0. Speed is stored as 0 and quality as 1,
  // and the first opening writes the key even though nobody pressed anything.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Quality", -1), 0);
  EXPECT_FALSE(p.postFx->activeSelf());
  EXPECT_EQ(engine::Device::Platform().Shadows(), engine::ShadowQuality::Disable);
  // The button of the preset in force is the one that cannot be pressed; the other stays open for
  // switching.
  EXPECT_TRUE(p.quality->interactable());
  EXPECT_FALSE(p.speed->interactable());
  EXPECT_FALSE(Toaster::clone) << "the preset applied on creation shows no toast";

  p.settings->Quality();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Quality", -1), 1);
  EXPECT_TRUE(p.postFx->activeSelf());
  EXPECT_EQ(engine::Device::Platform().Shadows(), engine::ShadowQuality::All);
  EXPECT_FALSE(p.quality->interactable());
  EXPECT_TRUE(p.speed->interactable());
  ASSERT_TRUE(Toaster::clone);
  auto* pic = Toaster::clone->GetComponent<ToastPicType>();
  ASSERT_NE(pic, nullptr);
  auto* panel = dynamic_cast<engine::RectTransform*>(Toaster::clone->GetChild(0)->transform());
  EXPECT_EQ(Toaster::clone->GetChild(0)->GetComponent<engine::Image>()->sprite.get(), pic->BatteryYellow.get());
  EXPECT_EQ(panel->localScale(), engine::Vector3(1.5f, 1.5f, 1.5f));
  // 2.9 seconds and then 0.2 more bracket the 3 second limit without depending on the exact frame.
  host.StepSeconds(2.9);
  EXPECT_TRUE(Toaster::clone);
  host.StepSeconds(0.2);
  EXPECT_FALSE(Toaster::clone) << "shown for 3 seconds";

  // A stored quality preset is applied again by the next page, silently.
  PresetObjects again = MakePreset();
  // These are new objects, so an active PostFX here must come from the stored value 1 and not from
  // the first page's state.
  EXPECT_TRUE(again.postFx->activeSelf());
  EXPECT_FALSE(Toaster::clone);
  again.settings->Speed();
  ASSERT_TRUE(Toaster::clone);
  EXPECT_EQ(Toaster::clone->GetChild(0)->GetComponent<engine::Image>()->sprite.get(),
            Toaster::clone->GetComponent<ToastPicType>()->BatteryGreen.get());
}

TEST_F(SettingsCorner, SideMenuTogglesAndASettingsPageClosesIt) {
  GameObject* g = Inactive("Side Screen");
  auto* animator = g->AddComponent<engine::Animator>();
  (void)animator;
  auto* side = g->AddComponent<SideScreen>();
  GameObject* background = GameObject::Create("Background");
  GameObject* panel = GameObject::Create("Panel");
  background->SetActive(false);
  side->background = background;
  side->panel = panel;
  g->SetActive(true);
  EXPECT_EQ(SideScreen::Instance.get(), side);

  // Both methods act as a toggle: each flips the state whatever its name says. The background
  // follows the state, so it has to start inactive to match a closed menu.
  side->OpenSideScreen();
  EXPECT_TRUE(side->isOpen());
  EXPECT_TRUE(background->activeSelf());
  side->OpenSideScreen();
  EXPECT_FALSE(side->isOpen()) << "a second open closes";
  EXPECT_FALSE(background->activeSelf());
  side->CloseSideScreen();
  EXPECT_TRUE(side->isOpen()) << "close on a closed menu opens it";

  // The page is given no reference to the menu, so it has to find the menu by itself. It hides the
  // panel as well as the background, although the menu was open just before.
  MakePreset();
  EXPECT_FALSE(background->activeSelf()) << "a settings page takes the side menu off the screen";
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SettingsCorner, TutorialWalksItsPagesWithTheirVoiceAndMarksTheFirstRun) {
  auto clip = [](const char* name) { return engine::Resources::Load<engine::AudioClip>(name); };
  // Index 2 holds the same clip in both lists, so only the first two pages can show that the right
  // language was picked.
  engine::Ref<engine::AudioClip> ru[3] = {clip("Shell/Audio/IntroRu"), clip("Shell/Audio/FinalRu"), clip("Shell/Audio/Music")};
  engine::Ref<engine::AudioClip> uz[3] = {clip("Shell/Audio/IntroUz"), clip("Shell/Audio/FinalUz"), clip("Shell/Audio/Music")};
  ASSERT_TRUE(ru[0] && uz[0]);
  struct Case {
    Locale locale;
    bool ownClips;
  };
  // The third case has no recordings of its own: the source must keep the clip it was authored
  // with on every page.
  for (Case c : {Case{Locale::Ru, true}, Case{Locale::Uz, true}, Case{Locale::En, false}}) {
    SCOPED_TRACE(static_cast<int>(c.locale));
    Localization::Instance().currentLocale = c.locale;
    // The previous round finishes the tutorial and leaves this key at 1, which would spoil the
    // check that it is absent until the last page.
    engine::PlayerPrefs::DeleteKey("First");
    GameObject* root = Inactive("Tutorial");
    auto* source = root->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = ru[2];  // the clip the source was authored with
    auto* t = root->AddComponent<TutorialScreen>();
    t->Audio = source;
    std::vector<engine::Button*> buttons;
    int endSaves = 0;
    for (int i = 0; i < 3; ++i) {
      GameObject* page = GameObject::Create("Page " + std::to_string(i + 1));
      // Pages hang under the root, so destroying the root at the end of the round removes them and
      // their buttons too.
      page->transform()->SetParent(root->transform());
      GameObject* b = GameObject::Create("Next");
      b->transform()->SetParent(page->transform());
      auto* button = b->AddComponent<engine::Button>();
      // An authored binding the binder must drop on the first pages, keep on the last.
      button->onClick.AddListener([&endSaves, t, i] {
        // Only the last page's binding ends the tutorial, while the counter below rises for any
        // authored binding that survives. A count of 0 after two presses therefore proves that the
        // first two were dropped.
        if (i == 2) t->EndSave();
        ++endSaves;
      });
      buttons.push_back(button);
      t->pages.emplace_back(page);
    }
    for (int i = 0; i < 3; ++i) {
      t->audios.push_back(ru[i]);
      t->audiosuzb.push_back(uz[i]);
    }
    // Waking comes last because the component reads its pages, clips and current language at that
    // moment, then shows page 1 and starts its voice.
    root->SetActive(true);
    // Returns the page index when exactly one page is active. Otherwise the result is negative and
    // tells how many were: none gives -1, two give -3.
    auto shownPage = [&] {
      int shown = -1, count = 0;
      for (int i = 0; i < 3; ++i)
        if (t->pages[i]->activeSelf()) shown = i, ++count;
      return count == 1 ? shown : -1 - count;
    };
    auto expectedClip = [&](int i) { return c.locale == Locale::Ru ? ru[i] : c.locale == Locale::Uz ? uz[i] : ru[2]; };
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(source->clip.get(), expectedClip(0).get());
    EXPECT_TRUE(source->isPlaying());
    buttons[0]->OnPointerClick();
    EXPECT_EQ(shownPage(), 1);
    EXPECT_EQ(source->clip.get(), expectedClip(1).get());
    buttons[1]->OnPointerClick();
    EXPECT_EQ(shownPage(), 2);
    EXPECT_EQ(endSaves, 0) << "the first pages' buttons only turn the page";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("First"));
    buttons[2]->OnPointerClick();
    EXPECT_EQ(endSaves, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("First"), 1);
    // Called directly, as there is no button left that turns a page. Stepping past the last index
    // hides everything and must not wrap round to page 1.
    t->NextPage();
    EXPECT_EQ(shownPage(), -1) << "after the last page every page is hidden";
    // The step lets the destruction complete, so the old tutorial is gone before the next language
    // builds its own.
    engine::Destroy(root);
    host.Step();
  }
}

// Gives an empty reference when the asset cannot be loaded, which the mute test checks before it
// looks up any string.
engine::Ref<core::localization::LocalizedDatabase> SoundLabels() {
  auto* db = engine::Resources::Load<core::localization::LocalizedDatabase>("Localization/SettingsTexts");
  return db;
}

// The button reads the volume and picks its label when it wakes, so the database and both string
// ids must be set while it is inactive. The label's Text is not assigned here: the component finds
// it among its children.
MuteSoundButton* MakeMute() {
  GameObject* g = GameObject::Create("Mute");
  g->SetActive(false);
  g->AddComponent<engine::Button>();
  GameObject* label = GameObject::Create("Label");
  label->transform()->SetParent(g->transform());
  label->AddComponent<engine::Text>();
  auto* mute = g->AddComponent<MuteSoundButton>();
  mute->ldb = SoundLabels();
  mute->disableSoundStringId = 1;
  mute->enableSoundStringId = 2;
  g->SetActive(true);
  return mute;
}

TEST_F(SettingsCorner, MuteButtonStartsFromTheRealVolumeAndSpeaksTheLanguage) {
  ASSERT_TRUE(SoundLabels()) << "the settings texts are content";
  // The names follow what a press would do: string 1 is the label shown while sound is on and
  // offers to turn it off, string 2 is shown while it is muted.
  const auto* off = SoundLabels()->FindStringWithId(1);
  const auto* on = SoundLabels()->FindStringWithId(2);
  ASSERT_TRUE(off && on);

  MuteSoundButton* mute = MakeMute();
  EXPECT_TRUE(mute->audioEnabled);
  EXPECT_EQ(mute->buttonText->text(), off->ru);
  mute->GetComponent<engine::Button>()->OnPointerClick();
  EXPECT_EQ(engine::AudioListener::volume(), 0);
  EXPECT_EQ(mute->buttonText->text(), on->ru);
  // The button is not pressed here. It hears of the change by itself and must redraw the label for
  // its present state, not the one it had when it woke.
  Localization::Instance().ChangeLocale(Locale::En);
  EXPECT_EQ(mute->buttonText->text(), on->en) << "the unmute label in the new language";
  mute->Call();
  EXPECT_EQ(engine::AudioListener::volume(), 1);
  EXPECT_EQ(mute->buttonText->text(), off->en);

  // Created while the sound is off: it shows the unmute label and its first press unmutes.
  engine::AudioListener::setVolume(0);
  // A second button is created beside the first. It must take its state from the listener's volume
  // of 0 and not assume that sound is on.
  MuteSoundButton* late = MakeMute();
  EXPECT_FALSE(late->audioEnabled);
  EXPECT_EQ(late->buttonText->text(), on->en);
  late->Call();
  EXPECT_EQ(engine::AudioListener::volume(), 1);
  EXPECT_EQ(late->buttonText->text(), off->en);

  engine::Destroy(late->gameObject());
  host.Step();
  Localization::Instance().ChangeLocale(Locale::Ru);  // a destroyed button is no longer told
  // The surviving button must still be told, so removing the destroyed one may not disturb the
  // other subscriptions.
  EXPECT_EQ(mute->buttonText->text(), off->ru);
}

TEST_F(SettingsCorner, VolumeSliderFollowsTheGlobalVolume) {
  // A value other than the usual 1 shows that the slider was filled from the listener and not from
  // a default.
  engine::AudioListener::setVolume(0.25f);
  GameObject* g = Inactive("Volume");
  auto* slider = g->AddComponent<engine::Slider>();
  auto* v = g->AddComponent<VolumeSlider>();
  v->slider = slider;
  g->SetActive(true);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  v->ChangeVolume(0.75f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.75f);
}

TEST_F(SettingsCorner, FrameTimeReadoutStartsLowAndSettles) {
  // 0.016 s is 16.0 ms, and 1 / 0.016 is about 62.5, printed as 62.
  EXPECT_EQ(FPS::Format(0.016f), "16.0 ms (62 fps)");
  engine::Settings on;
  on.showFrameTime = true;
  engine::Settings::SetCurrent(on);
  GameObject* g = GameObject::Create("FPS");
  g->AddComponent<engine::Text>();
  auto* fps = g->AddComponent<FPS>();
  host.Step();
  // The first frame moves the average a tenth of the way from 0 to 1/60 s, to about 0.00167, with
  // one percent allowed for rounding.
  EXPECT_LT(fps->deltaTime, 0.1f / 60 * 1.01f) << "the smoothing starts from 0";
  host.Step(60);
  // Each frame keeps nine tenths of the remaining gap. After 61 frames that is about 0.0016 of
  // 1/60 s, far inside the tolerance.
  EXPECT_NEAR(fps->deltaTime, 1.0f / 60, 0.0005f);
  EXPECT_EQ(g->GetComponent<engine::Text>()->text(), FPS::Format(fps->deltaTime));
  // The text scales with the screen, at two fiftieths of its height: a height of 1000 gives size
  // 40.
  EXPECT_EQ(g->GetComponent<engine::Text>()->fontSize, engine::Screen::height() * 2 / 50);
  EXPECT_TRUE(g->GetComponent<engine::Text>()->enabled());

  // Without the setting the readout keeps measuring but shows nothing; it shows again when set.
  engine::Settings::SetCurrent(engine::Settings{});
  host.Step(2);
  EXPECT_FALSE(g->GetComponent<engine::Text>()->enabled());
  EXPECT_GT(fps->deltaTime, 0.0f);
  engine::Settings::SetCurrent(on);
  host.Step();
  EXPECT_TRUE(g->GetComponent<engine::Text>()->enabled());
  // The current settings are shared by the process, so the readout must not stay switched on for
  // later tests.
  engine::Settings::ResetCurrent();
}

TEST_F(SettingsCorner, OneShotPlaysOverTheSource) {
  GameObject* g = Inactive("Click Sound");
  auto* source = g->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  auto* e = g->AddComponent<AudioPlayEvent>();
  // The source itself gets no clip and does not play on waking, so any sound must come from the
  // clip held by the event component.
  e->clip = engine::Resources::Load<engine::AudioClip>("Shell/Audio/IntroRu");
  g->SetActive(true);
  EXPECT_FALSE(source->isPlaying());
  e->PlayAudio();
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
