// The advertising wrapper on the scriptable service: registration, showing, rewards, the
// error log and the lootbox offer's timing rules.
#include "core/ads/advertisement_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/fake_ads.h"
#include "engine/host/headless_host.h"
#include "engine/render/camera.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"

namespace core::ads::test {
namespace {

using engine::AdShowResult;
using AC = AdvertisementController;

// Replaces the device's ad service with a fake and the controller's outward calls with counters,
// so a test emits service events on ads and reads the effect in toasts, lives, lootboxOpens and
// wheelTurns. The controller's state is static and outlasts a test, which is why both SetUp and
// TearDown reset it.
class Ads : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fake = std::make_unique<engine::FakeAds>();
    // The raw pointer has to be taken before the move, which leaves fake empty. The device owns
    // the object from then on, so ads is valid until the device is reset.
    ads = fake.get();
    engine::Device::SetAds(std::move(fake));
    AC::Reset();
    engine::Settings s;
    s.adsGameId = "test-game";
    s.adsTestMode = true;
    engine::Settings::SetCurrent(s);
    // The hooks are static but capture this fixture. TearDown has to clear them, or a later call
    // would write into a fixture that no longer exists.
    AC::showMessage = [this](const std::string& t) { toasts.push_back(t); };
    AC::addLife = [this](int n) { lives += n; };
    AC::openLootBox = [this] { ++lootboxOpens; };
    AC::turnWheel = [this] { ++wheelTurns; };
    AC::findLootboxes = [] { return engine::GameObject::FindGameObjectsWithTag("Lootbox"); };
  }
  void TearDown() override {
    AC::Reset();
    AC::showMessage = nullptr;
    AC::addLife = nullptr;
    AC::openLootBox = nullptr;
    AC::turnWheel = nullptr;
    AC::findLootboxes = nullptr;
    engine::Device::Reset();
    engine::Settings::ResetCurrent();
  }

  // A scene with an overlay canvas and the main camera.
  void BuildScene() {
    canvasObject = engine::GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->setTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
  }
  static size_t Lootboxes() { return engine::GameObject::FindGameObjectsWithTag("Lootbox").size(); }

  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/tests/core/ads/fixtures/content"};
  engine::FakeAds* ads = nullptr;
  std::vector<std::string> toasts;
  int lives = 0, lootboxOpens = 0, wheelTurns = 0;
  engine::GameObject* canvasObject = nullptr;
  engine::GameObject* cameraObject = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(Ads, InitInitialisesOnceAndRegistersOneListenerForTheProcess) {
  AC::Init();
  AC::Init();  // the start scene visited again (after signing out)
  AC::Init();
  ASSERT_EQ(ads->InitCalls().size(), 1u);
  EXPECT_EQ(ads->InitCalls()[0].gameId, "test-game");
  EXPECT_TRUE(ads->InitCalls()[0].testMode);
  EXPECT_EQ(ads->ListenerCount(), 1u);
  ASSERT_NE(AC::Instance(), nullptr);

  // A finished rewarded video is worth 2 lives, so a listener registered twice would show up here
  // as 4.
  ads->EmitFinished(AC::RewardedVideo, AdShowResult::Completed);
  host.Step();
  EXPECT_EQ(lives, 2);  // rewarded once
}

TEST_F(Ads, WhatAFinishedPlacementGives) {
  struct Case {
    const char* placement;
    AdShowResult result;
    int lives, opens, turns;
  } cases[] = {
      {"rewardedVideo", AdShowResult::Completed, 2, 0, 0},
      {"rewardedVideo", AdShowResult::Skipped, 0, 0, 0},
      {"rewardedVideo", AdShowResult::Failed, 0, 0, 0},
      {"LootBoxRewardedAd", AdShowResult::Completed, 0, 1, 0},
      {"LootBoxRewardedAd", AdShowResult::Skipped, 0, 0, 0},
      {"RouleteRewardedAd", AdShowResult::Completed, 0, 0, 1},
      {"RouleteRewardedAd", AdShowResult::Failed, 0, 0, 0},
      {"video", AdShowResult::Completed, 0, 0, 0},
      {"rewardedvideo", AdShowResult::Completed, 0, 0, 0},  // ids compare exactly
  };
  AC::Init();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placement);
    // The rows share one fixture and one Init, so the counters start from zero for each row.
    lives = lootboxOpens = wheelTurns = 0;
    ads->EmitFinished(c.placement, c.result);
    host.Step();
    EXPECT_EQ(lives, c.lives);
    EXPECT_EQ(lootboxOpens, c.opens);
    EXPECT_EQ(wheelTurns, c.turns);
  }
}

TEST_F(Ads, ShowingAPlacementThatIsReadyAndOneThatIsNot) {
  AC::Init();
  ads->SetReady(AC::RewardedVideo, true);
  AC::ShowVideoAd(AC::RewardedVideo);
  EXPECT_EQ(ads->Shown(), std::vector<std::string>{"rewardedVideo"});
  EXPECT_TRUE(toasts.empty());
  host.Step();
  EXPECT_EQ(lives, 2);  // the fake finishes a ready placement as completed

  // This placement was not made ready, so the controller shows a message and asks the service to
  // load it instead of showing it. Shown() keeps its single entry from the first half, and no
  // reward follows.
  AC::ShowVideoAd(AC::RouleteRewardedAd);
  EXPECT_EQ(ads->Shown().size(), 1u);
  EXPECT_EQ(toasts, std::vector<std::string>{"Реклама ещё не загрузилась"});
  EXPECT_EQ(ads->Loaded(), std::vector<std::string>{"RouleteRewardedAd"});
  host.Step();
  EXPECT_EQ(wheelTurns, 0);
}

TEST_F(Ads, ServiceErrorsAreLoggedOnly) {
  AC::Init();
  engine::LogCapture log;
  ads->EmitError("no fill");
  ads->EmitReady(AC::Video);
  ads->EmitStarted(AC::Video);
  host.Step();
  EXPECT_TRUE(log.Contains("AdError: no fill"));
  EXPECT_EQ(lives + lootboxOpens + wheelTurns, 0);
}

// The offer is checked 3 s after it is asked for and needs more than 10 s of real time since
// the last one (process start for the first).
TEST_F(Ads, FirstOfferNeedsMoreThanTenSecondsSinceStartUp) {
  struct Case {
    double postedAt;
    // The age is measured at the check, not at the request. Asked for at 6 s, the offer is checked
    // at 9 s and refused; asked for at 8 s, it is checked at 11 s and appears.
    size_t lootboxes;
  } cases[] = {{6, 0}, {8, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.postedAt);
    engine::Runtime::Reset();  // real time from 0 again
    AC::Reset();
    AC::Init();
    // The runtime was reset for this row, so the canvas and camera pointers of the previous row
    // must be replaced before they are used.
    BuildScene();
    ads->SetReady(AC::LootBoxRewardedAd, true);
    host.StepSeconds(c.postedAt);
    AC::LoadLootbox();
    host.StepSeconds(2.9);
    EXPECT_EQ(Lootboxes(), 0u);  // never before the 3 s
    host.StepSeconds(0.2);
    EXPECT_EQ(Lootboxes(), c.lootboxes);
    if (c.lootboxes) {
      // An offer also switches the overlay canvas to the main camera; a refused one leaves the
      // canvas as it was.
      EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceCamera);
      EXPECT_EQ(canvas->worldCamera.get(), camera);
      // The time of the last offer is kept in whole seconds. The lootbox came at about 11.0 s and
      // the clock now reads about 11.1 s, and both truncate to 11.
      EXPECT_EQ(AC::lastLootboxTime, static_cast<int>(engine::Time::realtimeSinceStartup()));
    } else {
      EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay);
    }
  }
}

TEST_F(Ads, AtMostOneOfferPerTenSecondsAndNoneWhileALootboxIsUp) {
  AC::Init();
  BuildScene();
  ads->SetReady(AC::LootBoxRewardedAd, true);
  host.StepSeconds(12);
  AC::LoadLootbox();
  host.StepSeconds(3.1);
  ASSERT_EQ(Lootboxes(), 1u);
  // Kept now because the test overwrites lastLootboxTime by hand further down.
  const int first = AC::lastLootboxTime;

  AC::LoadLootbox();  // a lootbox is on screen
  host.StepSeconds(12);
  EXPECT_EQ(Lootboxes(), 1u);

  for (auto* g : engine::GameObject::FindGameObjectsWithTag("Lootbox")) engine::Runtime::Destroy(g);
  // Destroy takes effect at the end of a frame, so without this step the old lootbox could still
  // be found and block the next offer.
  host.Step();
  // The clock is near 27 s, so the last offer is put at 22 s. The next check falls near 30 s, 8 s
  // later, and is refused; the one after it falls near 33 s, 11 s later, and passes.
  AC::lastLootboxTime = static_cast<int>(engine::Time::realtimeSinceStartup()) - 5;
  AC::LoadLootbox();  // checked 8 s after the last
  host.StepSeconds(3.1);
  EXPECT_EQ(Lootboxes(), 0u);
  AC::LoadLootbox();  // checked more than 10 s after it
  host.StepSeconds(3.1);
  EXPECT_EQ(Lootboxes(), 1u);
  EXPECT_GT(AC::lastLootboxTime, first);
}

TEST_F(Ads, NoOfferWhenThePlacementIsNotReadyOrTheSceneChanged) {
  AC::Init();
  BuildScene();
  host.StepSeconds(12);
  AC::LoadLootbox();
  host.StepSeconds(3.1);
  EXPECT_EQ(Lootboxes(), 0u);  // not ready

  ads->SetReady(AC::LootBoxRewardedAd, true);
  AC::LoadLootbox();
  // One frame passes so that the scene goes while the offer is already waiting. The placement is
  // ready and more than 10 s have gone by, which leaves the missing scene as the reason for the
  // refusal.
  host.Step();
  engine::Runtime::Destroy(canvasObject);  // the exit button left the lesson during the wait
  engine::Runtime::Destroy(cameraObject);
  engine::LogCapture log;
  host.StepSeconds(3.1);
  EXPECT_EQ(Lootboxes(), 0u);
  EXPECT_TRUE(log.Contains("Lootbox offer dropped: the scene changed"));
  // Neither refused offer counts as the last one, so the next request does not have to wait
  // another 10 s because of them.
  EXPECT_EQ(AC::lastLootboxTime, 0);
}

}  // namespace
}  // namespace core::ads::test
