/*
 * Checks the scripted and the desktop advert services by the events their listeners receive. Calls
 * on a service only queue events, and NextFrame runs the BeginFrame hooks that deliver them, so
 * each test acts, runs a frame and then compares the recorded list. The desktop tests also set the
 * global clock, because a placeholder advert ends by time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/desktop_ads.h"
#include "engine/device/fake_ads.h"
#include "engine/time/time.h"

namespace engine {
namespace {

const char* Name(AdShowResult r) {
  switch (r) {
    case AdShowResult::Completed: return "Completed";
    case AdShowResult::Skipped: return "Skipped";
    case AdShowResult::Failed: return "Failed";
  }
  return "?";
}

// Turns each callback into one line of text, so a single comparison checks the kind of event, its
// arguments and the order across all callbacks.
struct Recorder : AdsListener {
  std::vector<std::string> events;
  void OnAdReady(const std::string& p) override { events.push_back("ready " + p); }
  void OnAdError(const std::string& m) override { events.push_back("error " + m); }
  void OnAdStarted(const std::string& p) override { events.push_back("started " + p); }
  void OnAdFinished(const std::string& p, AdShowResult r) override { events.push_back("finished " + p + " " + Name(r)); }
};

using Events = std::vector<std::string>;

void NextFrame() { FrameHooks::Run(FramePhase::BeginFrame); }

// Two adverts shown before one frame do not mix: the first starts and finishes before the second
// starts. The rewarded one has no scripted result and so ends as Completed.
TEST(FakeAds, ShowDeliversStartedAndTheScriptedResultOnTheNextFrame) {
  FakeAds ads;
  Recorder r;
  ads.AddListener(&r);
  ads.Initialize("game-1", true);
  ads.SetReady("rewardedVideo", true);
  ads.SetReady("video", true);
  ads.SetResult("video", AdShowResult::Skipped);
  ads.Show("rewardedVideo");
  ads.Show("video");
  EXPECT_TRUE(r.events.empty());  // never from inside Show
  NextFrame();
  EXPECT_EQ(r.events, (Events{"started rewardedVideo", "finished rewardedVideo Completed", "started video",
                              "finished video Skipped"}));
  EXPECT_EQ(ads.Shown(), (std::vector<std::string>{"rewardedVideo", "video"}));
  ASSERT_EQ(ads.InitCalls().size(), 1u);
  EXPECT_EQ(ads.InitCalls()[0].gameId, "game-1");
  EXPECT_TRUE(ads.InitCalls()[0].testMode);
}

TEST(FakeAds, ShowingAPlacementThatIsNotReadyFails) {
  FakeAds ads;
  Recorder r;
  ads.AddListener(&r);
  ads.Initialize("g", false);
  ads.Show("LootBoxRewardedAd");
  // Loading a placement that is not ready is recorded in Loaded() but sends no event, so the list
  // below holds only what Show caused. Once the placement is ready, the same call reports it.
  ads.Load("LootBoxRewardedAd");
  NextFrame();
  EXPECT_EQ(r.events, (Events{"error Placement LootBoxRewardedAd is not ready", "finished LootBoxRewardedAd Failed"}));
  EXPECT_EQ(ads.Loaded(), (std::vector<std::string>{"LootBoxRewardedAd"}));
  ads.SetReady("LootBoxRewardedAd", true);
  ads.Load("LootBoxRewardedAd");
  NextFrame();
  EXPECT_EQ(r.events.back(), "ready LootBoxRewardedAd");
}

TEST(FakeAds, ReadinessNeedsInitialisation) {
  FakeAds ads;
  // Readiness set before Initialize is remembered, but IsReady hides it until then.
  ads.SetReady("video", true);
  EXPECT_FALSE(ads.IsReady("video"));
  ads.Initialize("g", true);
  EXPECT_TRUE(ads.IsReady("video"));
  EXPECT_FALSE(ads.IsReady("rewardedVideo"));
}

TEST(AdsListeners, EachListenerOnceAndRemovedOnesNeverCalled) {
  FakeAds ads;
  Recorder a, b;
  ads.AddListener(&a);
  ads.AddListener(&a);
  ads.AddListener(&b);
  EXPECT_EQ(ads.ListenerCount(), 2u);
  ads.EmitError("boom");
  ads.RemoveListener(&b);  // removed before delivery: the queued callback skips it
  NextFrame();
  EXPECT_EQ(a.events, (Events{"error boom"}));
  EXPECT_TRUE(b.events.empty());
}

TEST(AdsListeners, AListenerMayRemoveAnotherFromItsCallback) {
  FakeAds ads;
  Recorder second;
  struct Remover : AdsListener {
    AdsService* ads = nullptr;
    AdsListener* victim = nullptr;
    void OnAdError(const std::string&) override { ads->RemoveListener(victim); }
  } first;
  // The remover is registered first, so it takes the second listener out before that one's turn in
  // the same delivery.
  first.ads = &ads;
  first.victim = &second;
  ads.AddListener(&first);
  ads.AddListener(&second);
  ads.EmitError("x");
  NextFrame();
  EXPECT_TRUE(second.events.empty());
}

class DesktopAdsTest : public ::testing::Test {
 protected:
  // The clock is global state, so each test starts from a known time before it shows anything.
  void SetUp() override { Time::State().realtimeSinceStartup = 100; }
  void At(double t) {
    // The time is set before the frame runs, so the hooks see the new time.
    Time::State().realtimeSinceStartup = t;
    NextFrame();
  }
};

// Shown at 100, the advert starts on the next frame, is still running at 100.9 and has finished by
// 101.1. The check waits for both later frames, so it does not depend on which of them ends the
// advert.
TEST_F(DesktopAdsTest, ShowsAPlaceholderForASecondThenCompletes) {
  DesktopAds ads;
  Recorder r;
  ads.AddListener(&r);
  EXPECT_FALSE(ads.IsReady("video"));
  ads.Initialize("", true);
  ASSERT_TRUE(ads.IsInitialized());
  ASSERT_TRUE(ads.IsReady("rewardedVideo"));
  ads.Show("rewardedVideo");
  EXPECT_FALSE(ads.IsReady("rewardedVideo"));  // one advert at a time
  At(100.0);
  EXPECT_EQ(r.events, (Events{"started rewardedVideo"}));
  At(100.9);
  EXPECT_EQ(r.events.size(), 1u);
  At(101.0);
  At(101.1);
  EXPECT_EQ(r.events, (Events{"started rewardedVideo", "finished rewardedVideo Completed"}));
  EXPECT_TRUE(ads.IsReady("rewardedVideo"));
}

// Before initialisation Show ends with a Failed result after its error, so a caller waiting for
// the end still gets one. Load reports only an error.
TEST_F(DesktopAdsTest, BeforeInitialisationShowAndLoadReportErrors) {
  DesktopAds ads;
  Recorder r;
  ads.AddListener(&r);
  ads.Show("video");
  ads.Load("video");
  At(100);
  EXPECT_EQ(r.events, (Events{"error Placement video is not ready", "finished video Failed", "error Ads are not initialised"}));
  ads.Initialize("id", false);
  ads.Load("video");
  At(100.1);
  EXPECT_EQ(r.events.back(), "ready video");
}

}  // namespace
}  // namespace engine
