// The statistics post against the local backend: what is sent, when nothing is, and the rule
// that a run is stored once.
#include "core/lesson_stats/server_requests.h"

#include "engine/core/log.h"
#include "stats_fixture.h"

namespace core::lesson_stats::test {
namespace {

using PostStatistics = StatsFixture;

TEST_F(PostStatistics, SendsTheBodyWithLocalSortableStartAndWallClockSeconds) {
  SignIn();
  LessonStatistic::SetCurrentLessonId(31);
  SetLocal(2024, 3, 2, 10, 0, 0);
  PlayRun(4);
  SetLocal(2024, 3, 2, 10, 1, 59, 900);
  engine::LogCapture log;
  RunPost();

  const auto stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].playerId, playerId);
  EXPECT_EQ(stored[0].exerciseId, 31);
  EXPECT_EQ(stored[0].createdDate, "2024-03-02T10:00:00");
  EXPECT_EQ(stored[0].spentTime, 119);
  EXPECT_EQ(stored[0].score, 4);
  EXPECT_TRUE(stored[0].isRight);
  EXPECT_TRUE(log.Contains("0 !!!!!!!!!!!!! 119.9 !!!119"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("exerciseId", -1), 31);
  // "Success" ends the run; the lesson id stays.
  EXPECT_EQ(LessonStatistic::Score, 0);
  EXPECT_FALSE(LessonStatistic::HasStart);
  EXPECT_EQ(LessonStatistic::CurrentLessonId, 31);
}

TEST_F(PostStatistics, ZeroPointsSendNothingAndLeaveExerciseIdAlone) {
  SignIn();
  engine::PlayerPrefs::SetInt("exerciseId", 3);
  LessonStatistic::SetCurrentLessonId(8);
  PlayRun(0);
  RunPost(true);
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("exerciseId"), 3);
  EXPECT_EQ(profileCalls, 0);
  EXPECT_TRUE(LessonStatistic::HasStart);  // the statistics stay as they are
}

TEST_F(PostStatistics, WithoutAProfileItEndsQuietlyKeepsTheRunAndWritesNoExerciseId) {
  SignIn();
  LessonStatistic::profileProvider = [this]() {
    ++profileCalls;
    return engine::FromResult(std::optional<int>());
  };
  LessonStatistic::SetCurrentLessonId(8);
  PlayRun(2);
  engine::LogCapture log;
  RunPost();
  EXPECT_EQ(profileCalls, 1);
  EXPECT_TRUE(log.Contains("Statistics not sent: no player profile"));
  EXPECT_TRUE(Stored().empty());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("exerciseId"));
  EXPECT_EQ(LessonStatistic::Score, 2);

  // Once the profile is there the same run goes out.
  const int id = playerId;
  LessonStatistic::profileProvider = [id]() { return engine::FromResult(std::optional<int>(id)); };
  RunPost();
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0].score, 2);
}

TEST_F(PostStatistics, TheBodyIsBuiltOnlyAfterTheProfileArrives) {
  SignIn();
  engine::CompletionSource<std::optional<int>> profile;
  LessonStatistic::profileProvider = [profile]() { return profile.GetTask(); };
  LessonStatistic::SetCurrentLessonId(12);
  PlayRun(1);
  auto post = ServerRequests::PostStatisticsAsync(false);
  host.Step(5);
  EXPECT_FALSE(post.IsCompleted());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("exerciseId"));
  AdvanceWall(5s);
  profile.SetResult(playerId);
  ASSERT_TRUE(Pump(post));
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0].spentTime, 5);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("exerciseId"), 12);
}

// The reset happens only on exactly "Success"; "exerciseId" is written before the send.
TEST_F(PostStatistics, ANonSuccessReplyKeepsTheRunSendable) {
  SignIn();
  const char* statuses[] = {"Error", "success", "No Internet Connection"};
  for (const char* status : statuses) {
    SCOPED_TRACE(status);
    engine::PlayerPrefs::DeleteKey("exerciseId");
    LessonStatistic::SetCurrentLessonId(6);
    PlayRun(1);
    test_backend::Fault f;
    f.endpoint = "statistic";
    f.status = status;
    f.times = 1;
    server.InjectFault(f);
    RunPost();
    EXPECT_EQ(LessonStatistic::Score, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("exerciseId"), 6);
  }
  EXPECT_TRUE(Stored().empty());
  RunPost();  // the run is not stuck as "being sent"
  EXPECT_EQ(Stored().size(), 1u);
  EXPECT_EQ(LessonStatistic::Score, 0);
}

TEST_F(PostStatistics, AReplyThatIsNoEnvelopeIsLoggedAndTheRunStaysSendable) {
  SignIn();
  PlayRun(2);
  test_backend::Fault f;
  f.endpoint = "statistic";
  f.httpStatus = 502;  // a gateway page: nothing reached the backend
  f.body = test_backend::Fault::Body::NonJson;
  f.times = 1;
  server.InjectFault(f);
  engine::LogCapture log;
  RunPost();
  EXPECT_TRUE(log.ContainsSubstring("Statistics post failed"));
  EXPECT_EQ(LessonStatistic::Score, 2);
  RunPost();
  EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(PostStatistics, NoConnectionSendsNothingAndKeepsTheRun) {
  SignIn();
  int offlineToasts = 0;
  rest::RestClient::onOffline = [&] { ++offlineToasts; };
  engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
  LessonStatistic::SetCurrentLessonId(4);
  PlayRun(1);
  RunPost();
  rest::RestClient::onOffline = nullptr;
  EXPECT_EQ(offlineToasts, 1);
  EXPECT_EQ(LessonStatistic::Score, 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("exerciseId"), 4);
  engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  RunPost();
  EXPECT_EQ(Stored().size(), 1u);
}

class SlowBackend : public StatsFixture {
 protected:
  void SetUp() override {
    StatsFixture::SetUp();
    SignIn();
    test_backend::Fault f;
    f.endpoint = "statistic";
    f.delay = 300ms;
    f.times = 1;
    server.InjectFault(f);
  }
};

// The game's end post is on its way when the exit button posts: the run is stored once.
TEST_F(SlowBackend, TheExitPostDuringTheEndPostSendsNothing) {
  PlayRun(3);
  engine::LogCapture log;
  auto endPost = ServerRequests::PostStatisticsAsync(true);
  auto exitPost = ServerRequests::PostStatisticsAsync(false);
  EXPECT_TRUE(exitPost.IsCompleted());
  EXPECT_TRUE(log.Contains("Statistics not sent: this run is already being sent"));
  ASSERT_TRUE(Pump(endPost));
  EXPECT_EQ(Stored().size(), 1u);
  EXPECT_EQ(LessonStatistic::Score, 0);
  RunPost();  // nothing left to send
  EXPECT_EQ(Stored().size(), 1u);
}

// A replay pressed right after the end post: the late "Success" leaves the new run alone.
TEST_F(SlowBackend, ALateSuccessDoesNotResetTheNextRun) {
  PlayRun(2);
  auto endPost = ServerRequests::PostStatisticsAsync(true);
  host.Step();
  PlayRun(1);  // the replay's start and first point
  ASSERT_TRUE(Pump(endPost));
  EXPECT_EQ(LessonStatistic::Score, 1);
  EXPECT_TRUE(LessonStatistic::HasStart);
  RunPost();
  const auto stored = Stored();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].score + stored[1].score, 3);
  EXPECT_EQ(LessonStatistic::Score, 0);
}

// A failed end post leaves the run for the exit button.
TEST_F(SlowBackend, AFailedEndPostIsResentByTheExitPost) {
  server.ClearFaults();
  test_backend::Fault f;
  f.endpoint = "statistic";
  f.delay = 300ms;
  f.status = "Error";
  f.times = 1;
  server.InjectFault(f);
  PlayRun(2);
  auto endPost = ServerRequests::PostStatisticsAsync(false);
  ASSERT_TRUE(Pump(endPost));
  EXPECT_TRUE(Stored().empty());
  RunPost();
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0].score, 2);
}

}  // namespace
}  // namespace core::lesson_stats::test
