#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/rewards/lootbox_controller.h"
#include "core/localization/localization.h"
#include "core/shell/toaster.h"
#include "engine/animation/animator.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/runtime.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "rewards_fixture.h"
#include "tools/test_backend/faults/Fault.h"

namespace app::rewards::test {
namespace {

using core::ads::AdvertisementController;
using engine::GameObject;

std::vector<LootboxController*> Lootboxes() { return GameObject::FindObjectsOfType<LootboxController>(true); }

class Lootbox : public RewardsFixture {
 protected:
  LootboxController* MakeLootbox() {
    GameObject* tmpl = engine::Resources::Load<GameObject>(AdvertisementController::LootboxTemplate);
    EXPECT_NE(tmpl, nullptr);
    if (!tmpl) return nullptr;
    GameObject* g = engine::Instantiate(tmpl);
    host.Step();
    return g->GetComponent<LootboxController>();
  }
  // The rewarded advert is watched to the end: the wrapper opens the current lootbox.
  void WatchAdvert(LootboxController* box) {
    ads->SetInitialized(true);
    ads->SetReady(AdvertisementController::LootBoxRewardedAd, true);
    if (!AdvertisementController::Instance()) AdvertisementController::Init();
    box->watchAdButton->GetComponent<engine::Button>()->onClick.Invoke();
  }
  static std::string ToastText() {
    GameObject* t = core::shell::Toaster::clone.get();
    if (!t) return {};
    auto* text = t->GetComponentInChildren<engine::Text>();
    return text ? text->text() : std::string();
  }
};

struct OfferStep {
  double postAt;      // real time since start-up of the post
  bool destroyFirst;  // the lootbox on screen is closed before the post
  bool expectBox;
};

// The offer after a lesson: checked 3000 ms of real time after the post, only when the
// placement is ready, more than 10 s after the last lootbox (or start-up), none on screen.
class LootboxOffer : public Lootbox {
 protected:
  void RunSteps(const std::vector<OfferStep>& steps) {
    ads->SetInitialized(true);
    ads->SetReady(AdvertisementController::LootBoxRewardedAd, true);
    for (const OfferStep& s : steps) {
      SCOPED_TRACE("post at " + std::to_string(s.postAt));
      if (s.destroyFirst)
        for (LootboxController* c : Lootboxes()) engine::DestroyImmediate(c->gameObject());
      ASSERT_LE(engine::Time::realtimeSinceStartup(), s.postAt);
      host.StepSeconds(s.postAt - engine::Time::realtimeSinceStartup());
      const size_t before = Lootboxes().size();
      AdvertisementController::LoadLootbox();
      host.StepSeconds(2.9);
      EXPECT_EQ(Lootboxes().size(), before) << "nothing before 3000 ms";
      host.StepSeconds(0.2);
      EXPECT_EQ(Lootboxes().size(), before + (s.expectBox ? 1 : 0));
    }
  }
};

// Start-up counts as the last lootbox: a post at 6 s is checked at 9 s and gets none.
TEST_F(LootboxOffer, FirstOfferNeedsTenSecondsSinceStartUp) {
  RunSteps({{6, false, false}});
  EXPECT_EQ(AdvertisementController::lastLootboxTime, 0);
}

// 8 s -> checked at 11 s (yes); closed, 15 s -> 18 s, 7 s after the last (no); 19 s -> 22 s,
// 11 s after (yes); 30 s with that one still on screen (no).
TEST_F(LootboxOffer, AtMostOnePerTenSecondsAndNeverTwoOnScreen) {
  RunSteps({{8, false, true}, {15, true, false}, {19, false, true}, {30, false, false}});
  EXPECT_EQ(AdvertisementController::lastLootboxTime, 22);
}

TEST_F(Lootbox, NoOfferWhenTheAdvertIsNotReady) {
  ads->SetInitialized(true);
  ads->SetReady(AdvertisementController::LootBoxRewardedAd, false);
  host.StepSeconds(12);
  AdvertisementController::LoadLootbox();
  host.StepSeconds(3.5);
  EXPECT_TRUE(Lootboxes().empty());
}

// Watched to the end: the backend's stars are shown, the box opens, the invitation goes; the
// stars reach the player's coins at the backend.
TEST_F(Lootbox, AdvertOpensTheBoxWithTheBackendsStars) {
  const int player = StartBackend(3);
  server().SetCoins(player, 100);
  LootboxController* box = MakeLootbox();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->starIcon->activeSelf());
  EXPECT_FALSE(box->starCount->gameObject()->activeSelf());
  EXPECT_FALSE(box->closeButton->activeSelf()) << "nothing tried yet";
  WatchAdvert(box);
  ASSERT_TRUE(PumpUntil([box] { return box->opened(); }));
  EXPECT_TRUE(box->closeButton->activeSelf());
  host.Step();
  const int stars = std::stoi(box->starCount->text());
  EXPECT_GE(stars, 1);
  EXPECT_LE(stars, 5);
  EXPECT_EQ(server().Coins(player), 100 + stars);
  EXPECT_TRUE(box->starIcon->activeSelf());
  EXPECT_TRUE(box->starCount->gameObject()->activeSelf());
  EXPECT_FALSE(box->watchAdLabel->activeSelf());
  EXPECT_FALSE(box->watchAdButton->activeSelf());
  auto* animator = box->lootboxAnimation->GetComponentInChildren<engine::Animator>();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Opened"));
}

// A failed request: a toast, no prize of 0 stars, the box stays closed and can be opened again.
TEST_F(Lootbox, FailedRequestToastsAndStaysOpenable) {
  const int player = StartBackend(3);
  server().SetCoins(player, 100);
  LootboxController* box = MakeLootbox();
  ASSERT_NE(box, nullptr);
  struct Failure {
    const char* name;
    test_backend::Fault fault;
  };
  test_backend::Fault error;
  error.endpoint = "player/lootbox";
  error.status = "Error";
  test_backend::Fault garbage;
  garbage.endpoint = "player/lootbox";
  garbage.body = test_backend::Fault::Body::NonJson;
  garbage.httpStatus = 500;
  // The toast comes from the text database, in the child's language.
  using core::localization::Locale;
  const std::pair<Locale, const char*> toasts[] = {{Locale::Ru, LootboxController::kOpenFailedMessage},
                                                   {Locale::En, "Could not open the chest, please try again"}};
  for (const Failure& f : {Failure{"status Error", error}, Failure{"no envelope", garbage}})
  for (const auto& [locale, toast] : toasts) {
    SCOPED_TRACE(f.name);
    core::localization::Localization::Instance().ChangeLocale(locale);
    server().ClearFaults();
    server().InjectFault(f.fault);
    core::shell::Toaster::clone = nullptr;
    WatchAdvert(box);
    Settle(60);
    EXPECT_FALSE(box->opened());
    EXPECT_EQ(ToastText(), toast);
    EXPECT_FALSE(box->starIcon->activeSelf());
    EXPECT_FALSE(box->starCount->gameObject()->activeSelf());
    EXPECT_TRUE(box->watchAdButton->activeSelf());
    EXPECT_TRUE(box->watchAdLabel->activeSelf());
    auto* animator = box->lootboxAnimation->GetComponentInChildren<engine::Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    EXPECT_TRUE(box->closeButton->activeSelf()) << "the child can take the overlay away";
  }
  core::localization::Localization::Instance().ChangeLocale(Locale::Ru);
  EXPECT_EQ(server().Coins(player), 100);

  server().ClearFaults();
  WatchAdvert(box);
  ASSERT_TRUE(PumpUntil([box] { return box->opened(); })) << "still openable after failures";
  EXPECT_GE(std::stoi(box->starCount->text()), 1);
}

// After a failed open the close button takes the overlay away, so the lesson's end is seen again.
TEST_F(Lootbox, AFailedOpenCanBeClosed) {
  StartBackend(3);
  engine::Ref<LootboxController> box = MakeLootbox();
  ASSERT_TRUE(box);
  test_backend::Fault down;
  down.endpoint = "player/lootbox";
  down.httpStatus = 503;
  down.status = "Error";
  server().InjectFault(down);
  WatchAdvert(box.get());
  Settle(60);
  ASSERT_FALSE(box->opened());
  box->closeButton->GetComponent<engine::Button>()->onClick.Invoke();
  host.Step();
  EXPECT_FALSE(box) << "the overlay is gone";
  EXPECT_TRUE(Lootboxes().empty());
}

}  // namespace
}  // namespace app::rewards::test
