/*
 * Checks the coins label and the daily reward slots, first alone and then together in the real
 * window. A PlayerScore asks the backend for the total when its object is enabled or UpdateScore
 * is called, and writes it to the Text beside it only on success. DailyRewardPanel turns a day
 * number into claimed, active and untouched slots, taking that number from the static visitRecord
 * when the window is created. Faults, reachability and visitRecord must therefore be set before
 * the object that reads them becomes active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/rewards/daily_reward.h"
#include "app/rewards/daily_reward_panel.h"
#include "app/rewards/player_score.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "rewards_fixture.h"
#include "tools/test_backend/faults/Fault.h"

namespace app::rewards::test {
namespace {

using engine::GameObject;

class Coins : public RewardsFixture {
 protected:
  // The object is returned inactive because enabling it sends the first request; the caller can
  // prepare the backend or the network first. The Text is added before the PlayerScore and is also
  // kept in label for the tests to read.
  PlayerScore* MakeLabel(const std::string& shown) {
    auto* g = GameObject::Create("Coins");
    g->SetActive(false);
    g->AddComponent<engine::Text>()->setText(shown);
    auto* score = g->AddComponent<PlayerScore>();
    label = g->GetComponent<engine::Text>();
    return score;
  }
  engine::Text* label = nullptr;
};

// Only a "Success" reply changes the label; every failure keeps what it showed.
TEST_F(Coins, LabelKeepsItsValueUnlessTheReplySucceeds) {
  const int player = StartBackend();
  server().SetCoins(player, 42);
  PlayerScore* score = MakeLabel("7");
  score->gameObject()->SetActive(true);  // enabling asks the backend
  ASSERT_TRUE(PumpUntil([this] { return label->text() == "42"; }));

  struct Failure {
    const char* name;
    test_backend::Fault fault;
  };
  std::vector<Failure> failures;
  {
    test_backend::Fault f;
    f.endpoint = "player/coins";
    f.status = "Error";  // data 0
    failures.push_back({"status Error", f});
    // The same fault is reused, so the status from the first failure has to be removed; this one
    // is a 502 whose body is not JSON.
    f.status.reset();
    f.httpStatus = 502;
    f.body = test_backend::Fault::Body::NonJson;
    failures.push_back({"no envelope", f});
    // Starting afresh drops the 502 and the non-JSON body, and also the endpoint, which is why
    // that is set again.
    f = {};
    f.endpoint = "player/coins";
    f.httpStatus = 401;
    f.status = "Unauthorized";
    failures.push_back({"refused", f});
  }
  // The stored total moves to 50 while the label still shows 42, so any reply wrongly accepted
  // below would be visible.
  server().SetCoins(player, 50);
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.name);
    // Removing the previous fault leaves exactly one active for each case.
    server().ClearFaults();
    server().InjectFault(f.fault);
    score->UpdateScore();
    // An unchanged label offers nothing to wait for, so a fixed number of frames is run instead.
    Settle(60);
    EXPECT_EQ(label->text(), "42");
  }
  server().ClearFaults();
  // With the faults gone the label reaches 50, showing that the failures did not stop later
  // updates.
  score->UpdateScore();
  ASSERT_TRUE(PumpUntil([this] { return label->text() == "50"; }));
}

TEST_F(Coins, OfflineKeepsTheLabel) {
  StartBackend();
  // The backend is running and would answer; the override alone keeps the label from updating, and
  // it is set before enabling sends the request.
  engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
  PlayerScore* score = MakeLabel("9");
  score->gameObject()->SetActive(true);
  Settle(30);
  EXPECT_EQ(label->text(), "9");
}

// n = 3 of five slots: 1 and 2 claimed (white, mark shown), 3 white, 4 and 5 unchanged.
TEST(DailyRewardSlots, MarksClaimedAndActiveDays) {
  engine::HeadlessHost host;
  // Differs from white, so a slot that was never touched can be told from a claimed or active one.
  const engine::Color grey(0.5f, 0.5f, 0.5f, 1);
  struct Case {
    int day;
    std::vector<char> expected;  // c claimed, a active, - unchanged
  };
  // The last two cases lie outside the five slots: day 0 marks nothing, and day 9 claims all five
  // with none active.
  const Case cases[] = {{3, {'c', 'c', 'a', '-', '-'}}, {1, {'a', '-', '-', '-', '-'}}, {5, {'c', 'c', 'c', 'c', 'a'}},
                        {0, {'-', '-', '-', '-', '-'}}, {9, {'c', 'c', 'c', 'c', 'c'}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day));
    auto* root = GameObject::Create("Panel");
    auto* panel = root->AddComponent<DailyRewardPanel>();
    std::vector<DailyReward*> slots;
    for (int i = 0; i < 5; ++i) {
      auto* g = GameObject::Create("Day");
      g->SetParent(root);
      auto* slot = g->AddComponent<DailyReward>();
      slot->rewardImage = g->AddComponent<engine::Image>();
      slot->rewardImage->color = grey;
      auto* mark = GameObject::Create("Mark");
      mark->SetParent(g);
      // The mark has its own child object, so it can be shown or hidden without affecting the
      // slot.
      slot->rewardClaimedImage = mark->AddComponent<engine::Image>();
      mark->SetActive(false);
      // Position in this list decides the day: index 0 is day 1.
      panel->dailyRewards.emplace_back(slot);
      slots.push_back(slot);
    }
    panel->MarkDay(c.day);
    for (size_t i = 0; i < slots.size(); ++i) {
      const char e = c.expected[i];
      // Claimed and active slots are both white, and only the mark separates them. For day 3,
      // index 2 is white with its mark hidden, while index 3 stays grey.
      EXPECT_EQ(slots[i]->rewardImage->color, e == '-' ? grey : engine::Color::white()) << i + 1;
      EXPECT_EQ(slots[i]->rewardClaimedImage->gameObject()->activeSelf(), e == 'c') << i + 1;
    }
    engine::DestroyImmediate(root);
  }
}

// The window of the world: the visit registered at "playervisit" marks today's slot.
TEST_F(Coins, DailyRewardWindowShowsTodaysVisit) {
  StartBackend();
  auto visit = Run(core::rest::ServerRequests::RegisterDailyRewardSession());
  ASSERT_EQ(visit.status, "Success");
  ASSERT_TRUE(visit.data);
  ASSERT_EQ(visit.data->coins, 1);
  visit.data->coins = 3;  // as if the third day of the series
  // The lambda holds its own copy of the changed record, so it does not depend on visit.
  DailyRewardPanel::visitRecord = [record = *visit.data] { return std::optional<core::rest::DailyRewardData>(record); };
  GameObject* tmpl = engine::Resources::Load<GameObject>("Windows/Canvas Daily Reward");
  ASSERT_NE(tmpl, nullptr);
  GameObject* window = engine::Instantiate(tmpl);
  // The hook is static and would carry over to other panels. It can be cleared here because the
  // panel has already read it during Instantiate, with no frame needed.
  DailyRewardPanel::visitRecord = nullptr;
  auto* panel = window->GetComponentInChildren<DailyRewardPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->dailyRewards.size(), 7u);
  // With day 3 of seven, indexes 0 and 1 show the claimed mark, indexes 0 to 2 are white, and the
  // other four are neither.
  for (size_t i = 0; i < 7; ++i) {
    DailyReward* slot = panel->dailyRewards[i].get();
    EXPECT_EQ(slot->rewardClaimedImage->gameObject()->activeSelf(), i < 2) << i + 1;
    EXPECT_EQ(slot->rewardImage->color == engine::Color::white(), i < 3) << i + 1;
  }
  // The window's coins label asks the backend; UpdateStars asks again.
  auto* coins = window->GetComponentInChildren<PlayerScore>();
  ASSERT_NE(coins, nullptr);
  ASSERT_TRUE(PumpUntil([coins] { return coins->GetComponent<engine::Text>()->text() == "10"; }));
}

}  // namespace
}  // namespace app::rewards::test
