// The outbox against the local backend: runs go under the player who played them, a refusal
// that will not change drops one run and never the queue, nothing goes before the session is
// set, and a timer retries without waiting for some other request.
#include <algorithm>

#include "core/lesson_stats/server_requests.h"
#include "core/lesson_stats/statistics_outbox.h"
#include "engine/core/log.h"
#include "stats_fixture.h"

namespace core::lesson_stats::test {
namespace {

class OutboxDelivery : public StatsFixture {
 protected:
  void TearDown() override {
    ServerRequests::signedInPlayerId = nullptr;
    StatsFixture::TearDown();
  }

  // The profile hooks answer with whoever `signedIn` names, as the shared profile does.
  void FollowSignedIn() {
    ServerRequests::signedInPlayerId = [this]() -> std::optional<int> {
      if (signedIn == 0) return std::nullopt;
      return signedIn;
    };
    LessonStatistic::profileProvider = [this]() {
      return engine::FromResult(signedIn == 0 ? std::optional<int>() : std::optional<int>(signedIn));
    };
  }
  // A second child on the same device.
  std::pair<int, std::string> RegisterAnother() {
    auto auth = Run(rest::ServerRequests::RegisterQuickAsync({}));
    EXPECT_EQ(auth.status, "Success");
    const std::string token = auth.data && auth.data->accessToken ? *auth.data->accessToken : "";
    rest::RestClient::SetAuthorizationToken("Bearer", token);
    auto profile = Run(rest::ServerRequests::GetPlayerProfileAsync());
    return {profile.data ? profile.data->playerId : 0, token};
  }
  void SignInAs(int player, const std::string& token) {
    rest::RestClient::SetAuthorizationToken("Bearer", token);
    signedIn = player;
  }
  void SignOut() {
    rest::RestClient::ClearAuthorization();
    signedIn = 0;
  }
  void PlayAndPost(int lessonId, int points) {
    LessonStatistic::SetCurrentLessonId(lessonId);
    PlayRun(points);
    RunPost();
  }
  // Simulated seconds pass with nothing else sent; replies are taken as they come.
  void PassSeconds(double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
      engine::HttpClient::Shared().WaitForActivity(1);
      host.StepWith(0.1);
    }
  }
  size_t Seen(const std::string& endpoint) {
    const auto all = server.Requests();
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.endpoint == endpoint; }));
  }

  int signedIn = 0;
};

// Child A plays two lessons while the backend is away and signs out; child B signs in and plays
// one. B's run goes at once under B, A's wait, and go under A at A's next sign-in.
TEST_F(OutboxDelivery, EachRunIsStoredOnceUnderTheChildWhoPlayedIt) {
  SignIn();
  FollowSignedIn();
  const auto [childA, tokenA] = RegisterAnother();
  const auto [childB, tokenB] = RegisterAnother();
  ASSERT_GT(childA, 0);
  ASSERT_GT(childB, 0);
  ASSERT_NE(childA, childB);
  SignInAs(childA, tokenA);

  const int port = server.Port();
  server.Stop();
  PlayAndPost(31, 1);
  PlayAndPost(32, 2);
  EXPECT_EQ(Kept(), 2u);
  SignOut();
  server.Start(port);

  SignInAs(childB, tokenB);
  PlayAndPost(33, 3);
  const auto rowsB = server.Statistics(childB);
  ASSERT_EQ(rowsB.size(), 1u) << "the new child's own run is not held back";
  EXPECT_EQ(rowsB[0].exerciseId, 33);
  EXPECT_TRUE(server.Statistics(childA).empty()) << "A's runs never go under B's session";
  EXPECT_EQ(Kept(), 2u) << "A's runs are kept across the sign-out";
  PassSeconds(10);
  EXPECT_EQ(Kept(), 2u);

  SignOut();
  SignInAs(childA, tokenA);
  Answer();  // A's sign-in reaches the backend
  const auto rowsA = server.Statistics(childA);
  ASSERT_EQ(rowsA.size(), 2u);
  EXPECT_EQ(rowsA[0].exerciseId, 31) << "in the order played";
  EXPECT_EQ(rowsA[1].exerciseId, 32);
  EXPECT_EQ(server.Statistics(childB).size(), 1u);
  EXPECT_EQ(Kept(), 0u);
}

// A 4xx that will not change drops that run with a log line naming it, and the next run goes;
// authorization, time-out and rate-limit replies keep it.
TEST_F(OutboxDelivery, ARefusalForGoodDropsOneRunAndTheQueueGoesOn) {
  SignIn();
  struct Case {
    int http;
    bool dropped;
  };
  const Case cases[] = {{403, true}, {400, true}, {404, true}, {422, true}, {401, false}, {408, false}, {429, false}};
  int stored = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("HTTP " + std::to_string(c.http));
    test_backend::Fault f;
    f.endpoint = "statistic";
    f.httpStatus = c.http;
    f.message = "Member 'playerId' is not the signed-in player";
    f.times = 1;
    server.InjectFault(f);
    engine::LogCapture log;
    PlayAndPost(40 + c.http % 100, 1);
    if (c.dropped) {
      EXPECT_TRUE(log.ContainsSubstring("the backend refused the run of lesson " + std::to_string(40 + c.http % 100)));
      EXPECT_TRUE(log.ContainsSubstring("HTTP " + std::to_string(c.http)));
      EXPECT_EQ(Kept(), 0u);
    } else {
      EXPECT_EQ(Kept(), 1u);
    }
    PlayAndPost(7, 2);  // the next run is not held back
    stored += c.dropped ? 1 : 2;
    EXPECT_EQ(static_cast<int>(Stored().size()), stored);
    EXPECT_EQ(Kept(), 0u);
  }
}

// A fresh process: the outbox is sent only once the stored session is set again, never as a post
// without authorization.
TEST_F(OutboxDelivery, NothingIsSentBeforeTheSessionIsSet) {
  SignIn();
  FollowSignedIn();
  const auto [child, token] = RegisterAnother();
  SignInAs(child, token);
  test_backend::Fault f;
  f.endpoint = "statistic";
  f.httpStatus = 503;
  f.times = 1;
  server.InjectFault(f);
  PlayAndPost(9, 2);
  ASSERT_EQ(Kept(), 1u);
  const size_t postsBefore = Seen("statistic");

  rest::RestClient::Reset();  // the new process has no header yet
  kl::test::PointAppAt(server.BaseUrl());
  ServerRequests::Reset();
  engine::LogCapture log;
  Answer();  // the start gate's version check is answered
  PassSeconds(8);
  EXPECT_EQ(Seen("statistic"), postsBefore) << "a post went before the session was set";
  EXPECT_TRUE(log.ContainsSubstring("no session yet"));
  EXPECT_EQ(Kept(), 1u);

  SignInAs(child, token);  // the start gate restores the stored session
  Answer();
  ASSERT_EQ(server.Statistics(child).size(), 1u);
  for (const auto& r : server.Requests())
    if (r.endpoint == "statistic") EXPECT_TRUE(r.authorized) << "a post without authorization";
}

// A post that fails three times is delivered by the timer alone: its pauses grow, no other request
// is made, and the timer stops once the outbox is empty.
TEST_F(OutboxDelivery, TheTimerDeliversARunThatFailedThreeTimes) {
  SignIn();
  test_backend::Fault f;
  f.endpoint = "statistic";
  f.httpStatus = 503;
  f.times = 3;
  server.InjectFault(f);
  const size_t requestsBefore = server.Requests().size();
  engine::LogCapture log;
  PlayAndPost(12, 3);
  EXPECT_EQ(Kept(), 1u);
  EXPECT_TRUE(ServerRequests::RetryScheduled());
  PassSeconds(2.9);
  EXPECT_EQ(Seen("statistic"), 1u) << "the first pause is a few seconds";
  for (int i = 0; i < 600 && Stored().empty(); ++i) PassSeconds(0.1);
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0].score, 3);
  // The backend stores the row before its reply reaches the app, which then empties the outbox.
  for (int i = 0; i < 100 && Kept() != 0u; ++i) PassSeconds(0.1);
  EXPECT_EQ(Kept(), 0u);
  std::vector<std::string> pauses;
  for (const std::string& line : log.Texts())
    if (line.starts_with("Statistics: the kept runs are tried again in ")) pauses.push_back(line.substr(45));
  EXPECT_EQ(pauses, (std::vector<std::string>{"3 s", "6 s", "12 s"})) << "each pause twice the one before";
  EXPECT_EQ(server.Requests().size(), requestsBefore + 4) << "only the four posts were made";
  EXPECT_FALSE(ServerRequests::RetryScheduled()) << "the timer stops with the outbox empty";
  PassSeconds(70);
  EXPECT_EQ(server.Requests().size(), requestsBefore + 4);
}

// The pauses double up to a minute and stay there while the backend is away.
TEST_F(OutboxDelivery, TheRetryPauseDoublesUpToAMinute) {
  SignIn();
  const int port = server.Port();
  server.Stop();
  engine::LogCapture log;
  PlayAndPost(5, 1);
  PassSeconds(3 + 6 + 12 + 24 + 48 + 60 + 60 + 5);
  std::vector<std::string> pauses;
  for (const std::string& line : log.Texts())
    if (line.starts_with("Statistics: the kept runs are tried again in ")) pauses.push_back(line.substr(45));
  EXPECT_EQ(pauses, (std::vector<std::string>{"3 s", "6 s", "12 s", "24 s", "48 s", "60 s", "60 s", "60 s"}));
  server.Start(port);
  PassSeconds(61);
  EXPECT_EQ(Stored().size(), 1u);
  EXPECT_FALSE(ServerRequests::RetryScheduled());
  EXPECT_EQ(ServerRequests::RetryPauseMs(), ServerRequests::kFirstRetryMs) << "a delivery starts the pauses afresh";
}

}  // namespace
}  // namespace core::lesson_stats::test
