/*
 * Makes the backend misbehave on request and checks what a client then sees: other statuses, HTTP
 * errors, unreadable bodies, lost connections and delays. A fault names an endpoint and the
 * deviation, and reaches the server by a direct call, by the control endpoint or by a file read at
 * start. The tests also check that normal answers return once a fault is used up or cleared, and
 * that requests are recorded.
 */
#include <fstream>

#include "BackendFixture.h"

namespace test_backend::testing {
namespace {

using FaultTest = BackendTest;

// Gives a fault for one endpoint with the other fields at their defaults; the caller then sets
// just the deviation it wants.
Fault On(const char* endpoint) {
  Fault f;
  f.endpoint = endpoint;
  return f;
}

TEST_F(FaultTest, StatusOverrideAndHttpErrorStillAnswerEnvelopes) {
  const auto s = SignUp("faulty");
  auto refused = On("auth/refresh");
  refused.status = "Refused";
  // The first matching request uses the fault up, so the same call below reaches the real
  // endpoint.
  refused.times = 1;
  server_->InjectFault(refused);
  const auto a = Post("/auth/refresh/", json{{"refreshToken", s.refreshToken}}.dump());
  EXPECT_EQ(a.http, 200);
  EXPECT_EQ(a.status(), "Refused");
  // Counted once, and the endpoint was not run: the token still works.
  EXPECT_EQ(Post("/auth/refresh/", json{{"refreshToken", s.refreshToken}}.dump()).status(), "Success");

  auto broken = On("player/coins");
  // No count is set here, so the fault is removed with ClearFaults before the normal answer is
  // checked.
  broken.httpStatus = 503;
  server_->InjectFault(broken);
  const auto b = Get("/player/coins", s.accessToken);
  EXPECT_EQ(b.http, 503);
  EXPECT_EQ(b.status(), "Error");
  // Even a failed answer carries data of the endpoint's usual kind, here the number 0 for coins.
  EXPECT_EQ(b.data(), 0);
  server_->ClearFaults();
  EXPECT_EQ(Get("/player/coins", s.accessToken).status(), "Success");
}

// Tests ask what reached the backend: every request with its endpoint and whether it was signed.
TEST_F(FaultTest, ServedRequestsAreRecordedWithTheirAuthorization) {
  const auto s = SignUp("recorded");
  // Signing up sends requests of its own, so the checks count from this index instead of from
  // zero.
  const size_t before = server_->Requests().size();
  Get("/player/coins", s.accessToken);
  // An empty token means an unsigned request, which gives the record with authorized false.
  Get("/appversion/current", "");
  const auto seen = server_->Requests();
  ASSERT_EQ(seen.size(), before + 2);
  EXPECT_EQ(seen[before].method, "GET");
  EXPECT_EQ(seen[before].endpoint, "player/coins");
  EXPECT_TRUE(seen[before].authorized);
  EXPECT_EQ(seen[before + 1].endpoint, "appversion/current");
  EXPECT_FALSE(seen[before + 1].authorized);
}

TEST_F(FaultTest, BrokenBodiesAreVisibleToTheClient) {
  struct Case {
    Fault::Body body;
    const char* why;
  } cases[] = {{Fault::Body::NonJson, "non-JSON"}, {Fault::Body::Truncated, "truncated"}, {Fault::Body::Empty, "empty"}};
  for (const auto& c : cases) {
    auto f = On("appversion/current");
    f.body = c.body;
    server_->InjectFault(f);
    const auto a = Get("/appversion/current");
    EXPECT_EQ(a.http, 200) << c.why;
    // A discarded envelope means that the body did not parse as JSON, although the HTTP status is
    // still 200.
    EXPECT_TRUE(a.envelope.is_discarded()) << c.why << ": " << a.body;
  }
}

TEST_F(FaultTest, DroppedConnectionAndDelay) {
  auto drop = On("appversion/current");
  drop.dropConnection = true;
  drop.times = 1;
  server_->InjectFault(drop);
  const auto dropped = Get("/appversion/current");
  // The failure shows as a transport error, since no HTTP answer arrives at all.
  EXPECT_NE(dropped.error, httplib::Error::Success);
  EXPECT_EQ(Get("/appversion/current").status(), "Success");

  auto slow = On("appversion/current");
  slow.delay = std::chrono::milliseconds(1500);
  slow.method = "GET";
  server_->InjectFault(slow);
  auto c = Client();
  // The timeout is 0 seconds plus 300,000 microseconds, or 300 ms. That is well below the 1500 ms
  // delay, so the client gives up first.
  c.set_read_timeout(0, 300 * 1000);
  EXPECT_EQ(From(c.Get("/appversion/current", Headers(""))).error, httplib::Error::Read);
}

TEST_F(FaultTest, ControlEndpointIsOffByDefault) {
  // The same request succeeds once control is enabled, so 404 here means the route is closed. The
  // next line confirms that no fault was set.
  EXPECT_EQ(Post("/_control/faults", R"({"endpoint":"appversion/current","status":"Nope"})").http, 404);
  EXPECT_EQ(Get("/appversion/current").status(), "Success");
}

TEST_F(FaultTest, ControlEndpointDrivesFaultsAndHelpersWhenEnabled) {
  auto opts = DefaultOptions(dir_);
  opts.enableControl = true;
  StartWith(opts);
  const auto s = SignUp("remote");
  // The slashes around the endpoint are deliberate: the fault must still match the request for
  // appversion/current.
  EXPECT_EQ(Post("/_control/faults", R"({"endpoint":"/appversion/current/","status":"Nope","times":1})").status(),
            "Success");
  EXPECT_EQ(Get("/appversion/current").status(), "Nope");
  EXPECT_EQ(Get("/appversion/current").status(), "Success");
  // An unknown kind of body is refused when the fault is set, not ignored.
  EXPECT_EQ(Post("/_control/faults", R"({"endpoint":"x","body":"garbled"})").status(), "Error");

  EXPECT_EQ(Post("/_control/coins", json{{"playerId", s.playerId}, {"coins", 77}}.dump()).status(), "Success");
  EXPECT_EQ(Get("/player/coins", s.accessToken).data(), 77);
  ASSERT_EQ(Post("/statistic", json{{"playerId", s.playerId}, {"exerciseId", 5}, {"createdDate", "2024-01-01T00:00:00"},
                                     {"spentTime", 1}, {"score", 2}, {"isRight", true}}.dump(), s.accessToken)
                .status(), "Success");
  // The statistic went in through the player's signed route and is read back here without a token,
  // by player id alone.
  const auto stats = Get("/_control/statistics?playerId=" + std::to_string(s.playerId));
  ASSERT_EQ(stats.data().size(), 1u);
  EXPECT_EQ(stats.data()[0].at("exerciseId"), 5);
}

TEST_F(FaultTest, FaultsFileAppliesFromTheStart) {
  const auto path = dir_.path() / "faults.json";
  // The file holds a list of faults, with the same member names as the control endpoint takes.
  std::ofstream(path) << R"([{"endpoint":"appversion/current","httpStatus":500,"message":"down"}])";
  auto opts = DefaultOptions(dir_);
  opts.faultsFile = path.string();
  StartWith(opts);
  const auto a = Get("/appversion/current");
  EXPECT_EQ(a.http, 500);
  EXPECT_EQ(a.envelope.at("message"), "down");

  std::ofstream(path) << R"({"endpoint":1})";
  // The options still point to the same path, so a new server reads the broken text and its
  // constructor must throw. The running server is not affected by the rewrite.
  EXPECT_THROW(Server{opts}, std::runtime_error);
}

}  // namespace
}  // namespace test_backend::testing
