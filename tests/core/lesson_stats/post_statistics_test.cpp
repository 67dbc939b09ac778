// The statistics post against the local backend and its fault injection: what is sent, when
// nothing is, and the rule that a run is stored exactly once.
#include "core/lesson_stats/server_requests.h"

#include "core/lesson_stats/statistics_outbox.h"
#include "engine/core/log.h"
#include "engine/storage/file_io.h"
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

TEST_F(PostStatistics, WithoutAProfileTheRunWaitsInTheOutbox) {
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
  EXPECT_TRUE(log.Contains("Statistics kept for later: no player profile"));
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(Kept(), 1u);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("exerciseId"), 8) << "the lesson was completed";
  EXPECT_EQ(LessonStatistic::Score, 0) << "the outbox holds the run now";

  // Once the profile is there the same run goes out, with that player's id.
  const int id = playerId;
  LessonStatistic::profileProvider = [id]() { return engine::FromResult(std::optional<int>(id)); };
  Answer();
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0].score, 2);
  EXPECT_EQ(Kept(), 0u);
}

TEST_F(PostStatistics, TheBodyIsFixedWhenThePostIsMade) {
  SignIn();
  engine::CompletionSource<std::optional<int>> profile;
  LessonStatistic::profileProvider = [profile]() { return profile.GetTask(); };
  LessonStatistic::SetCurrentLessonId(12);
  PlayRun(1);
  AdvanceWall(30s);
  auto post = ServerRequests::PostStatisticsAsync(false);
  host.Step(5);
  EXPECT_FALSE(post.IsCompleted());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("exerciseId"), 12);
  AdvanceWall(5s);  // the profile takes a while: the run's time is its own
  profile.SetResult(playerId);
  ASSERT_TRUE(Pump(post));
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0].spentTime, 30);
}

// Every way a post can go wrong: the run is never lost and never stored twice. A reply that
// came with a 2xx status counts as delivered even when its body cannot be read.
TEST_F(PostStatistics, AFaultyBackendNeitherLosesNorDoublesARun) {
  SignIn();
  struct Case {
    const char* name;
    test_backend::Fault fault;
    size_t storedAtOnce;  // rows right after the post
  };
  auto fault = [](auto set) {
    test_backend::Fault f;
    f.endpoint = "statistic";
    f.times = 1;
    set(f);
    return f;
  };
  const Case cases[] = {
      {"error status", fault([](auto& f) { f.status = "Error"; }), 0},
      {"server error page", fault([](auto& f) { f.httpStatus = 500; f.body = test_backend::Fault::Body::NonJson; }), 0},
      {"unavailable envelope", fault([](auto& f) { f.httpStatus = 503; f.status = "Error"; }), 0},
      {"reply cut short", fault([](auto& f) { f.body = test_backend::Fault::Body::Truncated; }), 1},
      {"empty reply", fault([](auto& f) { f.body = test_backend::Fault::Body::Empty; }), 1},
      {"connection dropped after the status", fault([](auto& f) { f.dropConnection = true; }), 1},
  };
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LessonStatistic::SetCurrentLessonId(6);
    PlayRun(1);
    server.InjectFault(c.fault);
    RunPost();
    EXPECT_EQ(static_cast<int>(Stored().size()), expected + static_cast<int>(c.storedAtOnce));
    EXPECT_EQ(LessonStatistic::Score, 0);
    Answer();  // the backend answers again: a kept run goes now
    ++expected;
    EXPECT_EQ(static_cast<int>(Stored().size()), expected);
    EXPECT_EQ(Kept(), 0u);
  }
}

TEST_F(PostStatistics, RunsKeptWhileTheBackendIsDownGoInOrderWhenItIsBack) {
  SignIn();
  const int port = server.Port();
  server.Stop();
  engine::LogCapture log;
  for (int points = 1; points <= 3; ++points) {
    LessonStatistic::SetCurrentLessonId(20 + points);
    PlayRun(points);
    RunPost();
  }
  EXPECT_EQ(Kept(), 3u);
  EXPECT_TRUE(log.ContainsSubstring("Statistics kept for later: No Internet Connection"));
  server.Start(port);
  Answer();
  const auto stored = Stored();
  ASSERT_EQ(stored.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(stored[static_cast<size_t>(i)].exerciseId, 21 + i);
    EXPECT_EQ(stored[static_cast<size_t>(i)].score, 1 + i);
  }
  EXPECT_EQ(Kept(), 0u);
}

TEST_F(PostStatistics, KeptRunsAreSentOnTheNextStart) {
  SignIn();
  test_backend::Fault f;
  f.endpoint = "statistic";
  f.status = "Error";
  f.times = 1;
  server.InjectFault(f);
  PlayRun(4);
  RunPost();
  ASSERT_EQ(Kept(), 1u);
  // A new process: nothing in memory, the file still there (the sign-in header stays set, as
  // the start gate sets it again from the stored credentials).
  const auto provider = LessonStatistic::profileProvider;
  LessonStatistic::Reset();
  ServerRequests::Reset();
  LessonStatistic::profileProvider = provider;
  EXPECT_EQ(LessonStatistic::Score, 0);
  Answer();  // the start gate's first call to the backend
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0].score, 4);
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
  EXPECT_EQ(Kept(), 1u);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("exerciseId"), 4);
  engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  Answer();
  EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(PostStatistics, ARunTheBackendKeepsRefusingIsGivenUpAndTheNextOneGoes) {
  SignIn();
  test_backend::Fault f;
  f.endpoint = "statistic";
  f.status = "Error";
  f.message = "exercise unknown";
  f.times = ServerRequests::kMaxRefusals;
  server.InjectFault(f);
  PlayRun(1);
  engine::LogCapture log;
  RunPost();
  for (int i = 1; i < ServerRequests::kMaxRefusals; ++i) Answer();
  EXPECT_TRUE(log.ContainsSubstring("given up"));
  EXPECT_EQ(Kept(), 0u);
  PlayRun(2);
  RunPost();
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0].score, 2);
}

TEST_F(PostStatistics, AnUnreadableOutboxIsSetAsideAndNewRunsStillGo) {
  SignIn();
  ASSERT_TRUE(engine::AppData::EnsureFolder());
  ASSERT_TRUE(engine::WriteFileAtomic(StatisticsOutbox::Path(), std::string_view("{\"runs\": [{\"id\": ")));
  engine::LogCapture log;
  PlayRun(3);
  RunPost();
  EXPECT_TRUE(log.ContainsSubstring("cannot be read"));
  ASSERT_EQ(Stored().size(), 1u);
  bool setAside = false;
  for (const auto& e : std::filesystem::directory_iterator(engine::AppData::Folder()))
    setAside |= e.path().filename().string().starts_with(std::string(StatisticsOutbox::kFileName) + ".corrupt");
  EXPECT_TRUE(setAside) << "nothing stored is thrown away";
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
  auto endPost = ServerRequests::PostStatisticsAsync(true);
  EXPECT_FALSE(LessonStatistic::HasStartAndDuration()) << "the exit button finds nothing to send";
  auto exitPost = ServerRequests::PostStatisticsAsync(false);
  EXPECT_TRUE(exitPost.IsCompleted());
  ASSERT_TRUE(Pump(endPost));
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0].score, 3);
}

// Points scored while the post is on its way are not sent again with the next post: they
// start a run of their own.
TEST_F(SlowBackend, PointsScoredDuringThePostAreNotSentTwice) {
  PlayRun(2);
  auto endPost = ServerRequests::PostStatisticsAsync(false);
  host.Step();
  LessonStatistic::SetScore(1);
  ASSERT_TRUE(Pump(endPost));
  EXPECT_EQ(LessonStatistic::Score, 1);
  RunPost();
  const auto stored = Stored();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].score, 2);
  EXPECT_EQ(stored[1].score, 1);
}

// A replay pressed right after the end post keeps its own start and points.
TEST_F(SlowBackend, TheNextRunIsLeftAlone) {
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
}

// The end post fails after the exit button found nothing to send: the run is not lost.
TEST_F(SlowBackend, AFailedEndPostAfterTheExitIsNotLost) {
  server.ClearFaults();
  test_backend::Fault f;
  f.endpoint = "statistic";
  f.delay = 300ms;
  f.status = "Error";
  f.times = 1;
  server.InjectFault(f);
  PlayRun(2);
  auto endPost = ServerRequests::PostStatisticsAsync(false);
  EXPECT_FALSE(LessonStatistic::HasStartAndDuration());
  ASSERT_TRUE(Pump(endPost));
  EXPECT_TRUE(Stored().empty());
  Answer();
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0].score, 2);
}

}  // namespace
}  // namespace core::lesson_stats::test
