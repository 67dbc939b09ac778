/*
 * Drives the HTTP client into failures and checks that each one ends as a result the caller can
 * read. Refused or broken connections, unusable addresses and malformed headers end as
 * ConnectionFailed; time-outs and cancelled tokens end as Canceled, with timedOut telling the two
 * apart. The last two tests cover lifetime: a client destroyed before its reply, and a waiting
 * coroutine destroyed before its reply.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "pump.h"
#include "raw_socket_server.h"
#include "recording_server.h"

namespace engine {
namespace {

using test::Await;
using namespace std::chrono_literals;

// No base address, so each test passes a full URL.
HttpClientSettings Quick(std::chrono::milliseconds timeout = 5s) {
  return HttpClientSettings{.baseAddress = "", .caFile = "", .timeout = timeout};
}

TEST(HttpFailure, RefusedConnectionIsAConnectionFailure) {
  test::RefusingPort port;
  HttpClient client(Quick());
  HttpResponse r = Await(client, client.Get(port.Url()));
  EXPECT_EQ(r.outcome, HttpOutcome::ConnectionFailed);
  // Leaves out the first letter so that both "Connect" and "connect" match.
  EXPECT_NE(r.error.find("onnect"), std::string::npos) << r.error;
  EXPECT_EQ(r.statusCode, 0);
}

TEST(HttpFailure, ResetByServerIsAConnectionFailure) {
  // The server resets either before it sends anything or after 16 of 1000 promised body bytes. In
  // the second case a 200 status has already gone out, yet the result must be a failure with the
  // partial body dropped.
  const char* prefixes[] = {"", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nonly a few bytes"};
  for (const char* prefix : prefixes) {
    SCOPED_TRACE(prefix);
    test::ResettingServer server(prefix);
    HttpClient client(Quick());
    HttpResponse r = Await(client, client.Get(server.Url()));
    EXPECT_EQ(r.outcome, HttpOutcome::ConnectionFailed);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.body.empty());
  }
}

// byToken selects how the request ends: cancelled through its token, or stopped by the client's
// time-out.
struct StallCase {
  const char* path;
  bool byToken;
};

TEST(HttpFailure, StalledRequestOrBodyEndsCanceled) {
  const StallCase cases[] = {
      {"/stall", true}, {"/stall-body", true}, {"/stall", false}, {"/stall-body", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.byToken ? " cancelled" : " timed out"));
    test::RecordingServer server;
    server.Start();
    // With a token the time-out is 30 seconds, far past the 3 second limit checked below, so only
    // the cancellation can end the request in time.
    HttpClient client(Quick(c.byToken ? 30s : 300ms));
    CancellationSource cancel;
    auto started = std::chrono::steady_clock::now();
    Task<HttpResponse> task = client.Get(server.Url(c.path), cancel.Token());
    if (c.byToken) {
      // Waits until the server has the request, so the cancel hits a transfer in progress and not
      // one still to be sent. The 5 second bound keeps the loop from hanging if nothing arrives.
      while (server.SeenCount() == 0 && std::chrono::steady_clock::now() - started < 5s) {
        client.WaitForActivity(5);
        client.Poll();
      }
      cancel.Cancel();
    }
    ASSERT_TRUE(test::PumpUntilDone(client, task, 5s));
    HttpResponse r = task.Result();
    EXPECT_EQ(r.outcome, HttpOutcome::Canceled);
    EXPECT_EQ(r.timedOut, !c.byToken);
    EXPECT_FALSE(r.error.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    EXPECT_EQ(client.ActiveCount(), 0u);
  }
}

// The task is complete as soon as Get returns, without any pumping, and nothing reaches the
// server.
TEST(HttpFailure, AlreadyCanceledTokenSendsNothing) {
  test::RecordingServer server;
  server.Start();
  HttpClient client(Quick());
  CancellationSource cancel;
  cancel.Cancel();
  Task<HttpResponse> task = client.Get(server.Url("/echo"), cancel.Token());
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result().outcome, HttpOutcome::Canceled);
  EXPECT_EQ(client.ActiveCount(), 0u);
  EXPECT_EQ(server.SeenCount(), 0u);
}

// The list mixes text that is no address with schemes other than HTTP. The file and ftp addresses
// must fail as well, not be fetched, hence the check for an empty body.
TEST(HttpFailure, BadAddressesFailWithoutCrashing) {
  const char* urls[] = {"", "not an address", "file:///etc/passwd", "ftp://127.0.0.1/x", "http://"};
  HttpClient client(Quick());
  for (const char* url : urls) {
    SCOPED_TRACE(url);
    HttpResponse r = Await(client, client.Get(url));
    EXPECT_EQ(r.outcome, HttpOutcome::ConnectionFailed);
    EXPECT_TRUE(r.body.empty());
  }
}

// A line break inside a value would end the header line and turn the rest into a header of its
// own. The whole request is refused, not just the header, and the log names the header.
TEST(HttpFailure, HeaderWithLineBreakIsRefusedAndLogged) {
  test::RecordingServer server;
  server.Start();
  HttpClient client(Quick());
  LogCapture log;
  HttpRequest req = HttpRequest::Get(server.Url("/echo"));
  req.headers = {{"X-Name", "a\r\nX-Injected: 1"}};
  HttpResponse r = Await(client, client.Send(req));
  EXPECT_EQ(r.outcome, HttpOutcome::ConnectionFailed);
  EXPECT_TRUE(log.ContainsSubstring("X-Name"));
  EXPECT_EQ(server.SeenCount(), 0u);

  // A default header is checked when it is set, so the log entry appears without a request being
  // sent.
  client.SetAuthorization("Bearer x\nX-Injected: 1");
  EXPECT_TRUE(log.ContainsSubstring("Authorization"));
}

TEST(HttpFailure, DestroyingClientWithTransfersInFlightIsSafe) {
  test::RecordingServer server;
  server.Start();
  // Declared outside the block so that it outlives the client.
  Task<HttpResponse> task;
  {
    HttpClient client(Quick());
    task = client.Get(server.Url("/stall"));
    client.Poll();
  }
  FrameHooks::Run(FramePhase::BeginFrame);  // the client's hook is gone
  // Destroying the client does not complete its tasks, so code waiting on one would never go on.
  EXPECT_FALSE(task.IsCompleted());
  task.Destroy();  // it will never be resumed; free it here
}

// Sets resumed only if the coroutine continues after its wait, which the test below must never
// see.
Task<void> AwaitStall(HttpClient& client, std::string url, bool& resumed) {
  co_await client.Get(std::move(url));
  resumed = true;
}

TEST(HttpFailure, ReplyForADestroyedCoroutineIsDropped) {
  test::RecordingServer server;
  server.Start();
  HttpClient client(Quick());
  bool resumed = false;
  Task<void> caller = AwaitStall(client, server.Url("/stall"), resumed);
  while (server.SeenCount() == 0) {
    client.WaitForActivity(5);
    client.Poll();
  }
  caller.Destroy();  // the caller and the request it awaits die here
  // Lets the server answer now that nobody is waiting, so the client has to deal with a reply that
  // has no receiver.
  server.Release();
  // Pumps until the transfer is gone, for at most 2000 rounds of up to 5 ms of waiting each, about
  // 10 seconds.
  for (int i = 0; i < 2000 && client.ActiveCount() > 0; ++i) {
    client.WaitForActivity(5);
    client.Poll();
  }
  EXPECT_EQ(client.ActiveCount(), 0u);
  EXPECT_FALSE(resumed);
}

}  // namespace
}  // namespace engine
