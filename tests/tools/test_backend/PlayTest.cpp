/*
 * Covers what a player does over time: sending results, visiting daily, drawing rewards and
 * appearing on the leaderboard. Requests are signed with the token of a session, and many results
 * are checked against server state as well as the answer. Later days are made by moving the
 * server's clock, and repeatable draws by starting again with an empty database. Some tests depend
 * on order, because scores, coins and visits build up.
 */
#include "BackendFixture.h"

namespace test_backend::testing {
namespace {

using PlayTest = BackendTest;

// Builds a complete, valid body. The tests change one member at a time, so that a refusal can be
// traced to that member.
json Statistic(int playerId, int exercise, int score) {
  return {{"playerId", playerId}, {"exerciseId", exercise}, {"createdDate", "2024-03-05T09:15:00"},
          {"spentTime", 42},       {"score", score},        {"isRight", true}};
}

TEST_F(PlayTest, StatisticsAreStoredAsSent) {
  const auto s = SignUp("learner");
  const auto a = Post("/statistic", Statistic(s.playerId, 17, 3).dump(), s.accessToken);
  ASSERT_EQ(a.status(), "Success") << a.body;
  EXPECT_EQ(a.data(), json::object());
  auto second = Statistic(s.playerId, 18, 1);
  second["isRight"] = false;
  // The largest 32-bit signed value, which must be stored without loss.
  second["spentTime"] = 2147483647;
  ASSERT_EQ(Post("/statistic", second.dump(), s.accessToken).status(), "Success");

  const auto stored = server_->Statistics(s.playerId);
  // Records come back in the order they were sent, which the index checks below rely on.
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].exerciseId, 17);
  EXPECT_EQ(stored[0].createdDate, "2024-03-05T09:15:00");
  EXPECT_EQ(stored[0].spentTime, 42);
  EXPECT_EQ(stored[0].score, 3);
  EXPECT_TRUE(stored[0].isRight);
  EXPECT_EQ(stored[1].spentTime, 2147483647);
  EXPECT_FALSE(stored[1].isRight);
}

TEST_F(PlayTest, BadStatisticsAreRefusedAndNotStored) {
  const auto s = SignUp("sloppy");
  const auto other = SignUp("victim");
  // Both helpers start from a fresh valid body, so the faults do not add up from case to case.
  auto without = [&](const char* member) {
    auto j = Statistic(s.playerId, 1, 1);
    j.erase(member);
    return j;
  };
  auto with = [&](const char* member, json v) {
    auto j = Statistic(s.playerId, 1, 1);
    j[member] = std::move(v);
    return j;
  };
  // The score 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits. The last body
  // is valid in itself but names another player than the one whose token signs it.
  const json cases[] = {without("score"), without("createdDate"), with("score", "3"), with("isRight", 1),
                        with("spentTime", nullptr), with("createdDate", "05.03.2024"), with("exerciseId", 1.5),
                        with("score", 4294967296LL), Statistic(other.playerId, 1, 1)};
  for (const auto& body : cases) {
    const auto a = Post("/statistic", body.dump(), s.accessToken);
    EXPECT_EQ(a.status(), "Error") << body.dump();
  }
  EXPECT_TRUE(server_->Statistics(s.playerId).empty());
  // The other player is checked too, because the last case could have been stored under that id.
  EXPECT_TRUE(server_->Statistics(other.playerId).empty());
}

TEST_F(PlayTest, DailyVisitRewardsOncePerDayAndCountsTheSeries) {
  const auto s = SignUp("visitor");
  const auto first = Post("/playervisit", "{}", s.accessToken);
  ASSERT_EQ(first.status(), "Success");
  // The coins member counts the day in the series, not the amount paid; the balance is checked at
  // the end.
  EXPECT_EQ(first.data().at("coins"), 1);
  EXPECT_EQ(first.data().at("playerId"), s.playerId);
  const auto again = Post("/playervisit", "{}", s.accessToken);
  EXPECT_EQ(again.status(), "Success");
  EXPECT_TRUE(again.data().is_null()) << "no reward is due twice a day";

  // Access tokens last an hour, so each later day signs in afresh.
  auto visitAfter = [&](std::chrono::hours h) {
    // The steps add up: the second call moves the clock 72 hours on from the day reached by the
    // first.
    server_->AdvanceClock(h);
    const auto later = SessionFrom(Post("/auth/signin/", R"({"login":"visitor","password":"secret-1"})"));
    return Post("/playervisit", "{}", later.accessToken);
  };
  EXPECT_EQ(visitAfter(std::chrono::hours(24)).data().at("coins"), 2);
  EXPECT_EQ(visitAfter(std::chrono::hours(72)).data().at("coins"), 1) << "a missed day restarts the series";
  // Each rewarded visit pays ten times its day in the series: 10 + 20 + 10 = 40. The repeated
  // visit on the first day adds nothing.
  EXPECT_EQ(server_->Coins(s.playerId), 10 * (1 + 2 + 1));
}

TEST_F(PlayTest, AppVersionIsASettingAndNeedsNoSignIn) {
  EXPECT_EQ(Get("/appversion/current").data().at("version"), "1.0");
  // As a number 1.10 would equal 1.1, so the version has to stay text.
  server_->SetAppVersion("1.10");
  EXPECT_EQ(Get("/appversion/current").data().at("version"), "1.10");
}

TEST_F(PlayTest, CoinsLootboxAndRouletteAreDeterministicPerSeed) {
  // Each call uses a new player and alternates lootbox and roulette. Stars therefore stand at even
  // indexes and sectors at odd ones, which the loops below depend on.
  auto draws = [&] {
    const auto s = QuickSignUp();
    std::vector<int> out;
    for (int i = 0; i < 5; ++i) {
      const auto stars = Get("/player/lootbox", s.accessToken);
      EXPECT_EQ(stars.status(), "Success");
      out.push_back(stars.data().get<int>());
      out.push_back(Post("/roulette/spin", "{}", s.accessToken).data().get<int>());
    }
    int starSum = 0;
    for (std::size_t i = 0; i < out.size(); i += 2) starSum += out[i];
    // Only the stars are summed, so this also shows that the spins did not change the coins.
    EXPECT_EQ(Get("/player/coins", s.accessToken).data(), starSum) << "lootbox stars go to the coins";
    return out;
  };
  const auto first = draws();
  for (std::size_t i = 0; i < first.size(); i += 2) {
    EXPECT_GE(first[i], 1);
    EXPECT_LE(first[i], 5);
    const int sector = first[i + 1];
    EXPECT_TRUE((sector >= 1 && sector <= 6) || sector == 20) << sector;
  }
  // The second server begins with an empty database and the same default options, so the same
  // sequence of calls must give the same ten numbers.
  TempDir other;
  StartWith(DefaultOptions(other));
  EXPECT_EQ(draws(), first);
}

TEST_F(PlayTest, LeaderboardPagesAppendTheCallersOwnRow) {
  std::vector<Session> players;
  for (int i = 0; i < 5; ++i) {
    players.push_back(QuickSignUp());
    // Scores 50, 40, 30, 20, 10: player 0 leads.
    ASSERT_EQ(Post("/statistic", Statistic(players.back().playerId, 1, 50 - 10 * i).dump(),
                   players.back().accessToken).status(), "Success");
  }
  // The player with the lowest score is the caller, so the own row is not on the first page.
  const auto& last = players[4];
  const auto page = Get("/leaderboard/contest/player/?page=1&pageSize=2", last.accessToken);
  ASSERT_EQ(page.status(), "Success");
  // Two rows for the page and one for the caller, who keeps the true position 5 and is not
  // numbered 3.
  ASSERT_EQ(page.data().size(), 3u);
  EXPECT_EQ(page.data()[0].at("playerId"), players[0].playerId);
  EXPECT_EQ(page.data()[0].at("playerPosition"), 1);
  EXPECT_EQ(page.data()[0].at("currentPlayer"), false);
  EXPECT_EQ(page.data()[2].at("playerId"), last.playerId);
  EXPECT_EQ(page.data()[2].at("playerPosition"), 5);
  EXPECT_EQ(page.data()[2].at("score"), 10);
  EXPECT_EQ(page.data()[2].at("currentPlayer"), true);

  // Already on the page: not repeated.
  const auto own = Get("/leaderboard/contest/player/?page=3&pageSize=2", last.accessToken);
  // Page 3 of size 2 skips four rows, and the fifth is the caller's.
  ASSERT_EQ(own.data().size(), 1u);
  EXPECT_EQ(own.data()[0].at("currentPlayer"), true);
  // Past the end: only the caller's row.
  EXPECT_EQ(Get("/leaderboard/contest/player/?page=9&pageSize=10", last.accessToken).data().size(), 1u);
  for (const char* q : {"?page=0&pageSize=10", "?page=1&pageSize=0", "?page=1", "?page=x&pageSize=1"}) {
    const auto bad = Get(std::string("/leaderboard/contest/player/") + q, last.accessToken);
    EXPECT_EQ(bad.status(), "Error") << q;
    // A refusal still carries an empty list, so a client that reads data as an array does not
    // break.
    EXPECT_EQ(bad.data(), json::array()) << q;
  }
}

}  // namespace
}  // namespace test_backend::testing
