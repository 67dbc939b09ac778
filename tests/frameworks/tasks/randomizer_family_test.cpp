// The clock, hue, question and list randomizers, with a fixed seed.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/host/headless_host.h"
#include "frameworks/tasks/clock_random.h"
#include "frameworks/tasks/game_random.h"
#include "frameworks/tasks/question_random.h"
#include "frameworks/tasks/randomizer_hue.h"

using namespace frameworks::tasks;

namespace {

// Gives the randomizer a clock to find on the target. The levels are handed out by reference, so
// what it writes lands in `Levels`, where the test reads it.
class ProbeClock : public engine::Behaviour, public IClockLevels {
  KL_COMPONENT(ProbeClock, engine::Behaviour)

 public:
  std::vector<ClockTime> Levels;
  std::vector<ClockTime>& ClockLevels() override { return Levels; }
  static void Reflect(engine::Reflector<ProbeClock>&) {}
};
KL_REGISTER(ProbeClock)

// Hue in degrees, saturation and value of an opaque colour.
void ToHsv(const engine::Color& c, float& h, float& s, float& v) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  v = mx;
  // Black has no largest channel to divide by, so its saturation is set to 0.
  s = mx > 0 ? (mx - mn) / mx : 0;
  const float d = mx - mn;
  // A grey has no hue, and dividing by `d` would fail, so 0 stands for it.
  if (d == 0) {
    h = 0;
  } else if (mx == c.r) {
    // Adding 6 keeps the hue positive when blue exceeds green: for (1, 0, 0.5) the quotient is
    // -0.5, which becomes 5.5 and so 330 degrees.
    h = 60 * std::fmod((c.g - c.b) / d + 6, 6.0f);
  } else if (mx == c.g) {
    h = 60 * ((c.b - c.r) / d + 2);
  } else {
    h = 60 * ((c.r - c.g) / d + 4);
  }
}

TEST(RandomizerFamilyTest, ClockTimesAreWholeHoursUpTo23AndMinutesInStepsOfFive) {
  engine::HeadlessHost host{""};
  engine::Random::InitState(5);
  engine::GameObject* task = engine::GameObject::Create("Clock Task");
  auto* clock = task->AddComponent<ProbeClock>();
  // The list gets its size first, since the randomizer is expected to fill the entries that exist.
  // 400 draws make it all but certain that each of the 24 hours and 12 minute steps turns up.
  clock->Levels.resize(400);
  RandomHolder holder({std::make_shared<ClockRandom>()});
  holder.ObjectInit(task);
  holder.Randomize();
  std::set<int> hours, minutes;
  for (const ClockTime& t : clock->Levels) {
    hours.insert(t.hour);
    minutes.insert(t.minute);
  }
  EXPECT_EQ(*hours.begin(), 0);
  EXPECT_EQ(*hours.rbegin(), 23);
  // The set is sorted, so a smallest value of 0, a largest of 23 and 24 members together prove
  // that no hour is missing.
  EXPECT_EQ(hours.size(), 24u);
  EXPECT_EQ(minutes, (std::set<int>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55}));

  // No clock on the target, or no levels: nothing happens.
  clock->Levels.clear();
  holder.Randomize();
  EXPECT_TRUE(clock->Levels.empty());
  // A holder with no randomizers must also accept a target and run.
  RandomHolder empty;
  empty.ObjectInit(task);
  empty.Randomize();
}

TEST(RandomizerFamilyTest, HuesStepByHPlusWithOneSaturationAndValue) {
  engine::HeadlessHost host{""};
  engine::Random::InitState(9);
  engine::GameObject* g = engine::GameObject::Create("Balloons");
  // Kept inactive until `Colorize` is filled, because the colouring happens on enabling.
  g->SetActive(false);
  auto* hue = g->AddComponent<RANDOMIZERHUE>();
  hue->hPlus = 30;
  std::vector<engine::SpriteRenderer*> sprites;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* b = engine::GameObject::Create("Balloon");
    b->SetParent(g, false);
    sprites.push_back(b->AddComponent<engine::SpriteRenderer>());
    hue->Colorize.emplace_back(sprites.back());
  }
  for (int run = 0; run < 20; ++run) {
    g->SetActive(true);  // each enabling colours anew
    float h0, s0, v0;
    ToHsv(sprites[0]->color, h0, s0, v0);
    EXPECT_LT(h0, 200.0f);
    // The limits are fractions of 360, about 0.61 to 0.94. The small tolerance absorbs rounding on
    // the way from HSV to RGB and back.
    EXPECT_GE(s0, 220.0f / 360 - 1e-3f);
    EXPECT_LT(s0, 340.0f / 360);
    for (int i = 1; i < 3; ++i) {
      float h, s, v;
      ToHsv(sprites[i]->color, h, s, v);
      // Adding 360 before fmod keeps a negative difference from giving a negative remainder. With
      // hPlus at 30 the second sprite lies 30 degrees past the first and the third 60.
      EXPECT_NEAR(std::fmod(h - h0 + 360, 360.0f), 30.0f * i, 0.5f);
      EXPECT_NEAR(s, s0, 1e-4f);
      EXPECT_NEAR(v, v0, 1e-4f);
    }
    // Without this the next SetActive(true) would change nothing and the colours of the first run
    // would be checked again.
    g->SetActive(false);
  }
  // A hue past the circle wraps round it.
  const engine::Color wrapped = RANDOMIZERHUE::HsvToRgb(370.0f / 360, 0.8f, 0.9f);
  const engine::Color plain = RANDOMIZERHUE::HsvToRgb(10.0f / 360, 0.8f, 0.9f);
  EXPECT_NEAR(wrapped.r, plain.r, 1e-5f);
  EXPECT_NEAR(wrapped.g, plain.g, 1e-5f);
  EXPECT_NEAR(wrapped.b, plain.b, 1e-5f);
}

TEST(RandomizerFamilyTest, QuestionsKeepTheirGroupsTogetherBetweenTheFirstAndTheLast) {
  engine::Random::InitState(4);
  struct Q {
    int group;
    int id;
  };
  std::set<std::vector<int>> orders;
  for (int run = 0; run < 40; ++run) {
    // Group -1 (ids 3 and 7) must come first and group -2 (id 1) last. Groups 0, 1 and 2 fill the
    // five places between in random order, for example 3, 7, 0, 4, 5, 2, 6, 1.
    std::vector<Q> qs = {{1, 0}, {-2, 1}, {0, 2}, {-1, 3}, {1, 4}, {2, 5}, {0, 6}, {-1, 7}};
    QuestionRandom::Reorder(qs, [](const Q& q) { return q.group; });
    ASSERT_EQ(qs.size(), 8u);
    EXPECT_EQ(qs[0].id, 3);
    EXPECT_EQ(qs[1].id, 7);
    EXPECT_EQ(qs[7].id, 1);
    std::vector<int> groups, ids;
    for (int i = 2; i < 7; ++i) {
      // Records a group only where it differs from the one before, so a split group appears twice:
      // 0, 1, 0, 2 would give four entries instead of three.
      if (groups.empty() || groups.back() != qs[i].group) groups.push_back(qs[i].group);
      ids.push_back(qs[i].id);
    }
    EXPECT_EQ(groups.size(), 3u) << "a group was split";
    orders.insert(groups);
    // Within a group, list order.
    std::map<int, int> lastId;
    for (int i = 2; i < 7; ++i) {
      if (lastId.count(qs[i].group)) {
        // Ids rise with the position in the source list, so rising ids within a group prove that
        // its order was kept.
        EXPECT_LT(lastId[qs[i].group], qs[i].id);
      }
      lastId[qs[i].group] = qs[i].id;
    }
  }
  // Three groups have 3! = 6 orders, and 40 runs leave ample room for each to occur.
  EXPECT_EQ(orders.size(), 6u) << "every order of three groups comes up";
}

TEST(RandomizerFamilyTest, ListsShuffledTogetherKeepTheirEntriesSideBySide) {
  engine::Random::InitState(2);
  // Each level number names its partners: 3 belongs with "d" and 13. Any entry that moves without
  // the others is therefore noticed.
  std::vector<int> levels = {0, 1, 2, 3, 4};
  std::vector<std::string> texts = {"a", "b", "c", "d", "e"};
  std::vector<int> answers = {10, 11, 12, 13, 14};
  std::set<std::vector<int>> seen;
  // The lists are not reset between runs, so each shuffle starts from the last order and the
  // pairing has to survive all 50.
  for (int run = 0; run < 50; ++run) {
    GameRandom::ShuffleTogether(levels, texts, answers);
    for (size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(texts[i], std::string(1, static_cast<char>('a' + levels[i])));
      EXPECT_EQ(answers[i], 10 + levels[i]);
    }
    seen.insert(levels);
  }
  // Five entries have 120 orders. More than 20 different ones in 50 runs is a loose floor that
  // still catches a shuffle that hardly moves anything.
  EXPECT_GT(seen.size(), 20u);
  std::vector<int> one = {7};
  GameRandom::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
}

}  // namespace
