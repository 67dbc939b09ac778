#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "app/rewards/fortune_wheel_manager.h"
#include "app/rewards/player_score.h"
#include "core/shell/window_creator.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "rewards_fixture.h"
#include "tools/test_backend/faults/Fault.h"

namespace app::rewards::test {
namespace {

using engine::GameObject;

struct Expected {
  float finalAngle;
  float restAngle;
  int prizeTextId;
  const char* prizeRu;
};
// The backend's sector -> where the turn ends, where the wheel rests, the prize text.
const std::map<int, Expected> kSectors = {
    {1, {-7260, -60, 37, "10 монет"}},   {2, {-7380, -180, 38, "20 монет"}},  {3, {-7320, -120, 39, "30 монет"}},
    {4, {-7500, -300, 40, "50 монет"}},  {5, {-7440, -240, 41, "100 монет"}}, {6, {-7200, 0, 43, "Попробуй ещё раз"}},
    {20, {-7200, 0, 43, "Попробуй ещё раз"}},
};

// Circular distance between the wheel's reported z (0..360) and an angle of any size.
float AngleGap(float reported, float angle) {
  float d = std::fmod(reported - angle, 360.0f);
  if (d < 0) d += 360.0f;
  return std::min(d, 360.0f - d);
}

class Wheel : public RewardsFixture {
 protected:
  FortuneWheelManager* MakeWheel() {
    GameObject* tmpl = engine::Resources::Load<GameObject>("Windows/Fortune Wheel");
    EXPECT_NE(tmpl, nullptr);
    if (!tmpl) return nullptr;
    GameObject* g = engine::Instantiate(tmpl);
    host.Step();  // Start
    return g->GetComponent<FortuneWheelManager>();
  }
  float WheelZ(FortuneWheelManager* w) { return w->Circle->transform()->eulerAngles().z; }
  bool PrizeShown(FortuneWheelManager* w) {
    return w->text->gameObject()->activeSelf() && w->panelForText->activeSelf() && w->particle_1->activeSelf() &&
           w->particle_2->activeSelf();
  }
  // Turns once (the reply awaited) and returns the frames the turn ran.
  int TurnOnce(FortuneWheelManager* w) {
    w->TurnWheel();
    EXPECT_TRUE(PumpUntil([w] { return w->_isStarted; })) << "the wheel never started";
    int frames = 0;
    while (w->_isStarted && frames < 1000) {
      host.Step();
      ++frames;
    }
    return frames;
  }
};

TEST(WheelMath, SectorTableAndEase) {
  const auto& angles = FortuneWheelManager::kSectorsAngles;
  for (const auto& [sector, e] : kSectors) {
    auto angle = FortuneWheelManager::AngleOfSector(sector, angles);
    ASSERT_TRUE(angle) << sector;
    EXPECT_EQ(-(*angle + 7200.0f), e.finalAngle) << sector;
    EXPECT_EQ(std::fmod(e.finalAngle, 360.0f), e.restAngle) << sector;
    EXPECT_EQ(FortuneWheelManager::PrizeTextIdOf(e.restAngle), e.prizeTextId) << sector;
  }
  for (int bad : {0, 7, 19, 21, -1}) EXPECT_FALSE(FortuneWheelManager::AngleOfSector(bad, angles)) << bad;
  EXPECT_FALSE(FortuneWheelManager::PrizeTextIdOf(-61));
  EXPECT_FLOAT_EQ(FortuneWheelManager::Smootherstep(0.25f), 0.103515625f);
  EXPECT_FLOAT_EQ(FortuneWheelManager::Smootherstep(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(FortuneWheelManager::Smootherstep(0.75f), 0.896484375f);
  EXPECT_EQ(FortuneWheelManager::Smootherstep(1.0f), 1.0f);
}

// The backend draws sectors from its seed: a probe backend with the same seed tells the test
// which sector each turn of the wheel gets.
TEST_F(Wheel, EverySectorEndsAtItsAngleWithItsPrize) {
  constexpr std::uint32_t kSeed = 11;
  constexpr int kTurns = 40;
  StartBackend(kSeed);
  std::vector<int> drawn;
  for (int i = 0; i < kTurns; ++i) drawn.push_back(Run(core::rest::ServerRequests::SpinRoulette()).data);
  ASSERT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), kSectors.size()) << "pick a seed that draws every sector";

  StartBackend(kSeed);
  FortuneWheelManager* w = MakeWheel();
  ASSERT_NE(w, nullptr);
  for (int i = 0; i < kTurns; ++i) {
    const Expected& e = kSectors.at(drawn[static_cast<size_t>(i)]);
    w->OK();  // back to the turn button
    w->Activate(true);
    TurnOnce(w);
    SCOPED_TRACE("turn " + std::to_string(i) + ", sector " + std::to_string(drawn[static_cast<size_t>(i)]));
    EXPECT_EQ(w->_finalAngle, e.finalAngle);
    EXPECT_EQ(w->_startAngle, e.restAngle);
    EXPECT_LT(AngleGap(WheelZ(w), e.finalAngle), 0.05f);
    EXPECT_TRUE(PrizeShown(w));
    EXPECT_FALSE(w->TurnButton->gameObject()->activeSelf());
    EXPECT_EQ(w->text->text(), e.prizeRu);
  }
}

// Four seconds of game time on the quintic ease, from the last rest angle (no jump), button
// locked and half transparent meanwhile.
TEST_F(Wheel, TurnTakesFourSecondsOnTheEase) {
  StartBackend(11);
  FortuneWheelManager* w = MakeWheel();
  ASSERT_NE(w, nullptr);
  TurnOnce(w);  // leaves a rest angle to start from
  const float rest = w->_startAngle;
  w->OK();
  w->Activate(true);
  host.Step();
  EXPECT_TRUE(w->TurnButton->interactable());

  w->TurnWheel();
  ASSERT_TRUE(PumpUntil([w] { return w->_isStarted; }));
  EXPECT_LT(AngleGap(WheelZ(w), rest), 0.05f) << "the turn starts where the last one rested";
  const float finalAngle = w->_finalAngle;
  auto* image = w->TurnButton->GetComponent<engine::Image>();
  const double dt = host.frameDelta();
  // The frame that received the reply already turned the wheel by one step.
  int frames = static_cast<int>(std::lround(w->_currentLerpRotationTime / dt));
  EXPECT_LE(frames, 1);
  for (double at : {1.0, 2.0, 3.0}) {
    while ((frames + 1) * dt <= at + 1e-9) {
      host.Step();
      ++frames;
    }
    SCOPED_TRACE("at " + std::to_string(at) + " s");
    ASSERT_TRUE(w->_isStarted);
    EXPECT_NEAR(w->_currentLerpRotationTime, frames * dt, 1e-3);
    const float s = FortuneWheelManager::Smootherstep(w->_currentLerpRotationTime / 4.0f);
    EXPECT_LT(AngleGap(WheelZ(w), rest + (finalAngle - rest) * s), 0.05f);
    EXPECT_FALSE(w->TurnButton->interactable());
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_FALSE(PrizeShown(w));
  }
  while (w->_isStarted && frames < 1000) {
    host.Step();
    ++frames;
  }
  EXPECT_GE(frames * dt, 4.0 - 1e-6);
  EXPECT_LE(frames * dt, 4.0 + 2 * dt);
  EXPECT_EQ(w->_currentLerpRotationTime, 4.0f);
  EXPECT_TRUE(PrizeShown(w));
  host.Step();
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}

// A failed spin (data 0) ends the turn before the wheel moves: nothing turns or shows.
TEST_F(Wheel, FailedSpinTurnsNothing) {
  StartBackend(11);
  FortuneWheelManager* w = MakeWheel();
  ASSERT_NE(w, nullptr);
  test_backend::Fault f;
  f.endpoint = "roulette/spin";
  f.status = "Error";
  server().InjectFault(f);
  const float z = WheelZ(w);
  w->TurnWheel();
  Settle(60);
  EXPECT_FALSE(w->_isStarted);
  EXPECT_EQ(WheelZ(w), z);
  EXPECT_FALSE(PrizeShown(w));
  EXPECT_TRUE(w->TurnButton->gameObject()->activeSelf());
  EXPECT_TRUE(w->TurnButton->interactable());

  server().ClearFaults();
  EXPECT_GE(TurnOnce(w), 239) << "the wheel turns again once the backend answers";
}

// The advert path: a finished "RouleteRewardedAd" turns the current wheel once; the close
// button releases the world's input lock and removes the wheel.
TEST_F(Wheel, AdvertTurnsAndCloseUnlocks) {
  StartBackend(11);
  FortuneWheelManager* w = MakeWheel();
  ASSERT_NE(w, nullptr);
  ads->SetInitialized(true);
  ads->SetReady("RouleteRewardedAd", true);
  core::ads::AdvertisementController::Init();
  core::ads::AdvertisementController::Init();  // a second visit of the start scene
  w->TurnButton->onClick.Invoke();
  ASSERT_TRUE(PumpUntil([w] { return w->_isStarted; }));
  EXPECT_EQ(ads->Shown(), std::vector<std::string>{"RouleteRewardedAd"});

  int unlocks = 0;
  core::shell::WindowCreator::onUnlockInput = [&unlocks] { ++unlocks; };
  engine::Ref<GameObject> wheelObject(w->gameObject());
  w->Destroy();
  host.Step();
  core::shell::WindowCreator::onUnlockInput = nullptr;
  EXPECT_EQ(unlocks, 1);
  EXPECT_FALSE(wheelObject);
}

}  // namespace
}  // namespace app::rewards::test
