/*
 * Sends real requests to local recording servers and compares both ends: the reply the client
 * hands back and the request the server saw. Sending returns a task that finishes only while the
 * client is pumped; Await does this for one request, and PumpUntilDone serves the tests that keep
 * several in flight or need a time limit. The cases cover encoding of bodies, reply bytes and
 * headers, reuse of connections and handles, default headers and their origin scope, and the
 * thread on which a waiting coroutine resumes. Most look at the last request the server recorded,
 * so they finish one request before they send the next.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <thread>

#include "pump.h"
#include "recording_server.h"

namespace engine {
namespace {

using test::Await;
using namespace std::chrono_literals;

// Each test gets its own server and client. The server is declared first, so it is destroyed last
// and outlives the client's connections to it.
class HttpClientTest : public ::testing::Test {
 protected:
  // The server's address is asked for only after Start, so the client is built with an empty base
  // address and given the real one here. Tests that set an Authorization header depend on this: it
  // goes only to the base address's origin.
  void SetUp() override {
    server.Start();
    client.SetBaseAddress(server.Url("/"));
  }
  test::RecordingServer server;
  HttpClient client{HttpClientSettings{.baseAddress = "", .caFile = "", .timeout = 5s}};
};

// One request to send and what the server should see of it. contentType is only an expectation;
// the request factories choose the header themselves.
struct VerbCase {
  const char* name;
  HttpMethod method;
  std::string body;
  std::string contentType;
  std::string wireMethod;
};

TEST_F(HttpClientTest, VerbsAndBodiesArriveAsSent) {
  // Cyrillic letters and a typographic apostrophe take several bytes each in UTF-8, so a change of
  // encoding on the way would show in the byte comparison.
  const std::string json = "{\"name\":\"Алишер\",\"note\":\"o‘zbek\"}";
  const VerbCase cases[] = {
      {"get", HttpMethod::Get, "", "", "GET"},
      {"post json", HttpMethod::Post, json, HttpRequest::kJsonContentType, "POST"},
      {"put json", HttpMethod::Put, json, HttpRequest::kJsonContentType, "PUT"},
      {"empty json object", HttpMethod::Post, "{}", HttpRequest::kJsonContentType, "POST"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Json takes the method as an argument and serves both POST and PUT; the GET has its own
    // factory and no body.
    HttpRequest req = c.method == HttpMethod::Get ? HttpRequest::Get(server.Url("/echo"))
                                                  : HttpRequest::Json(c.method, server.Url("/echo"), c.body);
    HttpResponse r = Await(client, client.Send(req));
    ASSERT_EQ(r.outcome, HttpOutcome::Reply) << r.error;
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.body, "ok");
    EXPECT_EQ(r.Header("content-type"), "text/plain");
    auto seen = server.Seen().back();
    EXPECT_EQ(seen.method, c.wireMethod);
    EXPECT_EQ(seen.body, c.body);  // byte for byte: UTF-8, no byte-order mark
    EXPECT_EQ(seen.Header("Content-Type"), c.contentType);
  }
}

// In the expected body a space becomes +, & becomes %26 and = becomes %3D, so characters in a
// value can't be taken for separators. The Cyrillic key is escaped byte by byte from its UTF-8
// form: three letters give six escapes. The pairs keep the order they were given in.
TEST_F(HttpClientTest, FormPostIsUrlEncoded) {
  HttpResponse r = Await(client, client.PostForm(server.Url("/echo"), {{"grant type", "a&b=c"}, {"имя", "x"}}));
  ASSERT_EQ(r.outcome, HttpOutcome::Reply) << r.error;
  auto seen = server.Seen().back();
  EXPECT_EQ(seen.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(seen.body, "grant+type=a%26b%3Dc&%D0%B8%D0%BC%D1%8F=x");
  EXPECT_EQ(seen.params.find("grant type")->second, "a&b=c");
}

TEST_F(HttpClientTest, MultipartFilePartArrivesAsFile) {
  // The length is passed explicitly because the data holds a zero byte; built from the literal
  // alone, the string would end there and lose the last three bytes.
  const std::string bytes("\x89PNG\r\n\x1A\n\0\xFF\xFE", 11);
  HttpResponse r = Await(client, client.PostMultipart(server.Url("/echo"), {{"file", "фото 1.png", "", bytes}}));
  ASSERT_EQ(r.outcome, HttpOutcome::Reply) << r.error;
  auto seen = server.Seen().back();
  EXPECT_EQ(seen.method, "POST");
  // The boundary is chosen per request, so only the start of the header can be compared.
  EXPECT_TRUE(seen.Header("Content-Type").starts_with("multipart/form-data; boundary="));
  ASSERT_EQ(seen.files.count("file"), 1u);
  const auto& part = seen.files.find("file")->second;
  EXPECT_EQ(part.filename, "фото 1.png");
  EXPECT_EQ(part.content, bytes);
}

// Reply means that an HTTP answer arrived, whatever its status. A 500 therefore leaves error
// empty, and callers must check statusCode to tell success from failure.
TEST_F(HttpClientTest, ServerErrorWithHtmlIsAReply) {
  HttpResponse r = Await(client, client.Get(server.Url("/html500")));
  EXPECT_EQ(r.outcome, HttpOutcome::Reply);
  EXPECT_EQ(r.statusCode, 500);
  EXPECT_EQ(r.body, "<html><body>Internal Server Error</body></html>");
  EXPECT_EQ(r.Header("Content-Type"), "text/html");
  EXPECT_TRUE(r.error.empty());
}

TEST_F(HttpClientTest, DownloadKeepsEveryByteWhateverTheStatus) {
  HttpResponse r = Await(client, client.Get(server.Url("/binary404")));
  ASSERT_EQ(r.outcome, HttpOutcome::Reply);
  EXPECT_EQ(r.statusCode, 404);
  // Eight bytes with two zeros among them, so the length is again given explicitly. A body handled
  // as a C string would stop after four.
  EXPECT_EQ(r.body, std::string("\x89PNG\0\xFF\x00x", 8));
}

// Header() gives the first field of a repeated name, here a=1 of the two cookies. Reading all of
// them takes a walk over headers, which yields the fields in the order they arrived.
TEST_F(HttpClientTest, ReplyHeadersKeepTheirOrderAndValues) {
  for (int i = 0; i < 2; ++i) {  // the second reply on a reused handle holds only its own fields
    SCOPED_TRACE(i);
    HttpResponse r = Await(client, client.Get(server.Url("/headers")));
    ASSERT_EQ(r.outcome, HttpOutcome::Reply) << r.error;
    EXPECT_EQ(r.Header("x-note"), "time: 10:30");  // a colon in the value stays, outer blanks go
    EXPECT_EQ(r.Header("Set-Cookie"), "a=1");
    EXPECT_EQ(r.Header("Content-Length"), "1");
    std::vector<std::string> cookies;
    for (const auto& [name, value] : r.headers)
      if (name == "Set-Cookie") cookies.emplace_back(value);
    EXPECT_EQ(cookies, (std::vector<std::string>{"a=1", "b=2"}));
    // Size() must agree with the number of fields the iteration yields.
    EXPECT_EQ(static_cast<size_t>(std::distance(r.headers.begin(), r.headers.end())), r.headers.Size());
  }
}

// remotePort is the client's end of the connection, and a new connection would normally come from
// another port. Equal ports therefore show that one connection served all three requests.
TEST_F(HttpClientTest, SequentialRequestsReuseTheConnection) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Await(client, client.Get(server.Url("/echo"))).outcome, HttpOutcome::Reply);
  auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].remotePort, seen[1].remotePort);
  EXPECT_EQ(seen[1].remotePort, seen[2].remotePort);
}

// Places a plain GET after each kind of request that could leave something behind: a custom
// header, a JSON body, a PUT and a multipart form.
TEST_F(HttpClientTest, AReusedHandleCarriesNothingOfTheRequestBefore) {
  // Handles are reused, a plain GET's without a reset: whatever came before, each request
  // arrives with only its own method, body and headers.
  const std::string json = "{\"n\":1}";
  struct Step {
    const char* name;
    HttpRequest request;
    std::string wireMethod;
  };
  HttpRequest tagged = HttpRequest::Get(server.Url("/echo"));
  tagged.headers = {{"X-Only-Here", "1"}};
  const Step steps[] = {
      {"get with a header", tagged, "GET"},
      {"get after it", HttpRequest::Get(server.Url("/echo")), "GET"},
      {"post", HttpRequest::Json(HttpMethod::Post, server.Url("/echo"), json), "POST"},
      {"get after a post", HttpRequest::Get(server.Url("/echo")), "GET"},
      {"put", HttpRequest::Json(HttpMethod::Put, server.Url("/echo"), json), "PUT"},
      {"get after a put", HttpRequest::Get(server.Url("/echo")), "GET"},
      {"multipart", HttpRequest::Multipart(server.Url("/echo"), {{"f", "a.txt", "text/plain", "data"}}), "POST"},
      {"get after a multipart", HttpRequest::Get(server.Url("/echo")), "GET"},
      {"post after gets", HttpRequest::Json(HttpMethod::Post, server.Url("/echo"), json), "POST"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    HttpResponse r = Await(client, client.Send(s.request));
    ASSERT_EQ(r.outcome, HttpOutcome::Reply) << r.error;
    EXPECT_EQ(r.body, "ok");
    const auto seen = server.Seen().back();
    EXPECT_EQ(seen.method, s.wireMethod);
    // Compares addresses to pick out the first step, the only one that sends the header. This
    // works because the loop takes each step by reference; a copy would never match.
    EXPECT_EQ(seen.HasHeader("X-Only-Here"), &s == &steps[0]);
    if (s.wireMethod == "GET") {
      EXPECT_EQ(seen.body, "");
      EXPECT_FALSE(seen.HasHeader("Content-Type"));
    } else if (s.request.multipart.empty()) {
      EXPECT_EQ(seen.body, json);
      EXPECT_EQ(seen.Header("Content-Type"), HttpRequest::kJsonContentType);
    } else {
      EXPECT_EQ(seen.files.count("f"), 1u);
    }
  }
}

// Each step changes one thing from the step before or puts it back: address, reply cap or
// time-out. Going over the cap ends as ConnectionFailed with an empty body, while running out of
// time ends as Canceled with timedOut set.
TEST_F(HttpClientTest, AReusedHandleTakesTheAddressAndSettingsOfEachRequest) {
  // A reused handle keeps what its last request set; a change in between must still reach the wire.
  struct Step {
    const char* name;
    std::string path;
    size_t maxReplyBytes;
    std::chrono::milliseconds timeout;
    HttpOutcome outcome;
    std::string body;
  };
  const Step steps[] = {
      {"first", "/echo?n=1", HttpClientSettings::kDefaultMaxReplyBytes, 5s, HttpOutcome::Reply, "ok"},
      {"same address", "/echo?n=1", HttpClientSettings::kDefaultMaxReplyBytes, 5s, HttpOutcome::Reply, "ok"},
      {"other address", "/fast", HttpClientSettings::kDefaultMaxReplyBytes, 5s, HttpOutcome::Reply, "fast"},
      {"lower cap", "/echo?n=2", 1, 5s, HttpOutcome::ConnectionFailed, ""},
      {"cap raised again", "/echo?n=3", HttpClientSettings::kDefaultMaxReplyBytes, 5s, HttpOutcome::Reply, "ok"},
      {"shorter time-out", "/stall", HttpClientSettings::kDefaultMaxReplyBytes, 300ms, HttpOutcome::Canceled, ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    client.SetMaxReplyBytes(s.maxReplyBytes);
    client.SetTimeout(s.timeout);
    const size_t seenBefore = server.SeenCount();
    HttpResponse r = Await(client, client.Get(server.Url(s.path)));
    EXPECT_EQ(r.outcome, s.outcome) << r.error;
    EXPECT_EQ(r.body, s.body);
    if (s.outcome == HttpOutcome::Reply) {
      EXPECT_TRUE(r.error.empty()) << r.error;
    }
    // The reply "ok" is two bytes, one over this cap, and the error must name the limit that was
    // hit.
    if (s.maxReplyBytes == 1) {
      EXPECT_NE(r.error.find("cap of 1 bytes"), std::string::npos) << r.error;
    }
    EXPECT_EQ(r.timedOut, s.outcome == HttpOutcome::Canceled);
    // The server sees the request even when the client then gives up on the reply, so the capped
    // step is counted too. The last character of the path is the expected n, which limits n to a
    // single digit in this table.
    if (s.path.starts_with("/echo")) {
      ASSERT_EQ(server.SeenCount(), seenBefore + 1);
      EXPECT_EQ(server.Seen().back().params.find("n")->second, s.path.substr(s.path.size() - 1));
    }
  }
}

// The names differ only in case, and HTTP treats them as the same header. The count of 1 shows
// that the default is replaced, not sent beside the request's own.
TEST_F(HttpClientTest, RequestHeaderReplacesDefaultOfSameName) {
  client.SetDefaultHeader("X-Client", "default");
  HttpRequest req = HttpRequest::Get(server.Url("/echo"));
  req.headers = {{"x-client", "mine"}};
  Await(client, client.Send(req));
  auto seen = server.Seen().back();
  EXPECT_EQ(seen.Header("X-Client"), "mine");
  EXPECT_EQ(seen.headers.count("X-Client"), 1u);
}

// An origin is scheme, host and port; the path plays no part, so /echo gets the credentials
// although the base address ends in /api/. Letter case in the scheme makes no difference. Hosts
// are compared as written, not by the address they resolve to, so localhost counts as foreign even
// though it reaches the same server. X-App is set without a scope and goes everywhere.
TEST(HttpClientOrigins, CredentialHeadersGoOnlyToOwnOrigin) {
  test::RecordingServer own, other;
  own.Start();
  other.Start();
  HttpClient client(HttpClientSettings{.baseAddress = own.Url("/api/"), .caFile = "", .timeout = 5s});
  client.SetDefaultHeader("api-version", "1.0", HeaderScope::OwnOrigin);
  client.SetAuthorization("Bearer secret-token");
  client.SetDefaultHeader("X-App", "kids");

  struct Case {
    const char* name;
    std::string url;
    test::RecordingServer* server;
    bool credentials;
  };
  const Case cases[] = {
      {"own origin", own.Url("/echo"), &own, true},
      {"own origin, host in capitals", "HTTP://127.0.0.1:" + std::to_string(own.Server().Port()) + "/echo", &own, true},
      {"same host, other port", other.Url("/echo"), &other, false},
      {"other host name for the same address", own.Url("/echo", "localhost"), &own, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpResponse r = Await(client, client.Get(c.url));
    ASSERT_EQ(r.outcome, HttpOutcome::Reply) << r.error;
    auto seen = c.server->Seen().back();
    EXPECT_EQ(seen.Header("X-App"), "kids");
    EXPECT_EQ(seen.HasHeader("Authorization"), c.credentials);
    EXPECT_EQ(seen.HasHeader("api-version"), c.credentials);
    if (c.credentials) {
      EXPECT_EQ(seen.Header("Authorization"), "Bearer secret-token");
      EXPECT_EQ(seen.Header("api-version"), "1.0");
    }
  }
}

// With an empty base address no origin counts as the client's own, so the Authorization header is
// held back from every request.
TEST(HttpClientOrigins, NoBaseAddressMeansNoCredentials) {
  test::RecordingServer server;
  server.Start();
  HttpClient client(HttpClientSettings{.baseAddress = "", .caFile = "", .timeout = 5s});
  client.SetAuthorization("Bearer secret-token");
  Await(client, client.Get(server.Url("/echo")));
  EXPECT_FALSE(server.Seen().back().HasHeader("Authorization"));
}

// Headers are fixed when Get is called, not when the request is sent: the first request keeps the
// old value although the header changes before the client is pumped.
TEST_F(HttpClientTest, AuthorizationChangeAppliesOnlyToLaterRequests) {
  client.SetAuthorization("Bearer old");
  Task<HttpResponse> first = client.Get(server.Url("/echo?n=1"));
  client.SetAuthorization("Bearer new");
  Task<HttpResponse> second = client.Get(server.Url("/echo?n=2"));
  ASSERT_TRUE(test::PumpUntilDone(client, first));
  ASSERT_TRUE(test::PumpUntilDone(client, second));
  // Both requests are in flight together and may arrive in either order, so they are told apart by
  // their n parameter.
  std::map<std::string, std::string> authByRequest;
  for (const auto& s : server.Seen()) authByRequest[s.params.find("n")->second] = s.Header("Authorization");
  EXPECT_EQ(authByRequest["1"], "Bearer old");
  EXPECT_EQ(authByRequest["2"], "Bearer new");
}

// Records the reply and the thread on which the coroutine goes on after the wait. The url is taken
// by value so that it lives in the coroutine's frame; client, order and threads are references and
// must outlive the task.
Task<void> FetchInto(HttpClient& client, std::string url, std::vector<std::string>& order,
                     std::vector<std::thread::id>& threads) {
  HttpResponse r = co_await client.Get(std::move(url));
  threads.push_back(std::this_thread::get_id());
  order.push_back(r.body);
}

TEST_F(HttpClientTest, ConcurrentRequestsCompleteOutOfOrderOnTheMainThread) {
  std::vector<std::string> order;
  std::vector<std::thread::id> threads;
  Task<void> slow = FetchInto(client, server.Url("/slow"), order, threads);
  Task<void> fast = FetchInto(client, server.Url("/fast"), order, threads);
  // Both transfers count as active before any pumping, since calling the coroutine runs it up to
  // its first wait.
  EXPECT_EQ(client.ActiveCount(), 2u);
  ASSERT_TRUE(test::PumpUntilDone(client, slow));
  // Only the slow task was waited for, so the fast one must have finished during the same pumping.
  ASSERT_TRUE(fast.IsCompleted());
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(client.ActiveCount(), 0u);
}

// Loops that pump the client between frames must not sleep when nothing is in flight, and still
// wake for a reply when something is.
TEST_F(HttpClientTest, WaitingForActivityReturnsAtOnceWithNothingInFlight) {
  // The wait may last up to 15 seconds, and the test allows 7. That is far enough from both an
  // immediate return and the full wait for a slow machine not to blur the two.
  const auto idle = std::chrono::steady_clock::now();
  client.WaitForActivity(15'000);
  EXPECT_LT(std::chrono::steady_clock::now() - idle, 7s);

  Task<HttpResponse> task = client.Get(server.Url("/echo"));
  ASSERT_TRUE(test::PumpUntilDone(client, task, 5s));
  EXPECT_EQ(client.ActiveCount(), 0u);
  // The same check after a finished request, when the client may still hold an open connection
  // that must not count as something in flight.
  const auto after = std::chrono::steady_clock::now();
  client.WaitForActivity(15'000);
  EXPECT_LT(std::chrono::steady_clock::now() - after, 7s);
}

}  // namespace
}  // namespace engine
