// The chest overlay in a hidden desktop window over the launcher, with a picture of each step.
#include "app/rewards/lootbox_controller.h"
#include "core/ads/advertisement_controller.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/device/device.h"
#include "engine/device/fake_ads.h"
#include "tests/e2e/desktop_road.h"
#include "tools/test_backend/faults/Fault.h"

namespace e2e {
namespace {

// The desktop road under its own name: its pictures go to a folder of their own.
using ChestRoad = DesktopRoad;

// The chest offered after a lesson cannot be opened (the backend fails): the child closes it
// with its close button and the page under it is seen again.
TEST_F(ChestRoad, AChestWhoseOpenFailedIsClosedWithItsButton) {
  ASSERT_GT(ReturningPlayerToTheLauncher("chest_kid"), 0);
  Page("launcher");
  auto& ads = static_cast<engine::FakeAds&>(engine::Device::Ads());
  ads.SetInitialized(true);
  ads.SetReady(core::ads::AdvertisementController::LootBoxRewardedAd, true);
  test_backend::Fault down;
  down.endpoint = "player/lootbox";
  down.httpStatus = 503;
  down.status = "Error";
  backend->InjectFault(down);
  engine::GameObject* tmpl =
      engine::Resources::Load<engine::GameObject>(core::ads::AdvertisementController::LootboxTemplate);
  ASSERT_NE(tmpl, nullptr);
  engine::Ref<app::rewards::LootboxController> box =
      engine::Instantiate(tmpl)->GetComponent<app::rewards::LootboxController>();
  ASSERT_TRUE(box);
  Frames(5);
  EXPECT_FALSE(box->closeButton->activeSelf());
  Page("chest_offered");
  Tap(box->watchAdButton.get());
  ASSERT_TRUE(PumpUntil([&box] { return box && box->closeButton->activeSelf(); }, 600)) << "no close button";
  EXPECT_FALSE(box->opened());
  Frames(150);  // the failure toast goes
  Page("chest_open_failed");
  Tap(box->closeButton.get());
  Frames(3);
  EXPECT_FALSE(box) << "the overlay is gone";
  Page("chest_closed");
  ExpectDistinctPictures(4);
}

}  // namespace
}  // namespace e2e
