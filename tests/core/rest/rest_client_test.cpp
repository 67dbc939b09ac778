// The verbs over real HTTP to a scripted server: offline, failures, refresh, logging.
#include <gtest/gtest.h>

#include "core/rest/server_requests.h"
#include "engine/async/cancellation.h"
#include "engine/core/log.h"
#include "engine/json/json_error.h"
#include "engine/text/date_formats.h"
#include "rest_fixture.h"
#include "scripted_server.h"

namespace core::rest::test {
namespace {

using namespace std::chrono;

// Calls the client against a local HTTP server with scripted replies, then checks the envelope
// that comes back, the recorded requests, the captured log and the stored credentials. Run steps
// frames until a call's task is done and returns its result; Pump leaves the result in the task,
// so an expected exception can be checked apart. The client, settings, preferences and credential
// cache are reached through static calls, so a change to them can outlast a test unless set-up or
// tear-down undoes it. Clock times and expiries all fall on 15 January 2030 and differ only in the
// time of day.
sys_seconds Utc(int h, int m, int s) { return sys_days{year{2030} / 1 / 15} + hours(h) + minutes(m) + seconds(s); }

class RestClientTest : public RestFixture {
 protected:
  // The server member is built before SetUp runs, so its port is already known when the settings
  // are pointed at it.
  void SetUp() override {
    RestFixture::SetUp();
    UseBackend(server.BaseUrl());
  }
  // A new one for each test, so the handler and the recorded requests start out empty. It is
  // destroyed after TearDown.
  ScriptedServer server;
};

TEST_F(RestClientTest, OfflineEveryVerbGivesTheOfflineEnvelopeWithOneToastNoRequestNoLog) {
  // The override is static; the fixture's TearDown lifts it again.
  engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
  engine::LogCapture log;
  const std::string url = ApiUrl::PlayerProfile();
  std::vector<std::pair<std::string, std::string>> got;
  // Generic because the calls below return envelopes with different data types; only the two texts
  // they share are kept.
  auto note = [&](const auto& j) { got.emplace_back(j.status, j.message); };
  note(Run(RestClient::GetAsync<int>(url)));
  // The form with a token is tried beside the plain one because they are not interchangeable: on a
  // time-out one returns an envelope and the other throws.
  note(Run(RestClient::GetAsync<int>(url, engine::CancellationToken{})));
  note(Run(RestClient::PostAsync<AuthData, NoData>(url, AuthData{})));
  note(Run(RestClient::PutAsync<AuthData, NoData>(url, AuthData{})));
  note(Run(RestClient::PostFileAsync(url, {})));
  note(Run(RestClient::AsyncPost_FormUrlEncoded<NoData>(url, {{"a", "b"}})));
  note(Run(RestClient::DownloadFileBytesAsync(url, {})));
  ASSERT_EQ(got.size(), 7u);
  for (const auto& [status, message] : got) {
    EXPECT_EQ(status, "No Internet Connection");
    EXPECT_EQ(message, "NoInternetConnection");
  }
  // One toast per call, counted by the fixture's onOffline hook. The check stands before GetCoins
  // so that only the seven calls above are counted.
  EXPECT_EQ(toasts, 7);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(log.Lines().empty());
  // This wrapper gives a plain number, so being offline shows up as 0 coins and not as an
  // exception.
  EXPECT_EQ(Run(ServerRequests::GetCoins()), 0);
}

TEST_F(RestClientTest, SendsTheApiVersionHeaderAndLogsGetExactly) {
  // The second argument is raw JSON, so "5" travels as the number 5 and decodes as an int.
  server.SetHandler([](const Seen&) { return Scripted{200, Envelope("Success", "5")}; });
  engine::LogCapture log;
  auto reply = Run(RestClient::GetAsync<int>(ApiUrl::GetCoins()));
  EXPECT_EQ(reply.data, 5);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].Header("api-version"), "1.0");
  // No token was set in this test, so the header must be missing altogether, not sent empty.
  EXPECT_FALSE(server.Requests()[0].HasHeader("Authorization"));
  // The expected text is the verb, the full address, a line break and the body exactly as it
  // arrived.
  EXPECT_TRUE(log.Contains("GET: " + ApiUrl::GetCoins() + "\n" + Envelope("Success", "5")));
}

TEST_F(RestClientTest, ErrorStatusWithEnvelopeBodyIsReturnedAsIs) {
  // The HTTP status does not decide the outcome here: a body that decodes as an envelope is handed
  // on, for 404 as for 500.
  for (int code : {404, 500}) {
    server.SetHandler([code](const Seen&) { return Scripted{code, Envelope("Error", "null", "nope")}; });
    auto reply = Run(RestClient::GetAsync<NoData>(ApiUrl::AppVersion()));
    EXPECT_EQ(reply.status, "Error") << code;
    EXPECT_EQ(reply.message, "nope") << code;
  }
}

TEST_F(RestClientTest, BodyThatIsNoEnvelopeFailsTheVerbAfterItsLogLine) {
  // An error page, no body, two kinds of JSON that are not objects, and an envelope whose data is
  // text where the call wants an int.
  const std::string bodies[] = {"<html><body>Internal Server Error</body></html>", "", "null", "[1]",
                                R"({"status":"Success","data":"x"})"};
  for (const auto& body : bodies) {
    server.SetHandler([body](const Seen&) { return Scripted{500, body, "text/html"}; });
    engine::LogCapture log;
    // Pumped by hand to check two things apart: the task completes, and the decode error comes out
    // only when Result is asked for.
    auto task = RestClient::PostAsync<NoData, int>(ApiUrl::SpinRoulette(), NoData::Empty());
    ASSERT_TRUE(Pump(task));
    EXPECT_THROW(task.Result(), engine::json::JsonError) << body;
    // The raw body is in the log although decoding failed, so the line cannot depend on a
    // successful decode. The "{}" is the request body of an empty NoData.
    EXPECT_TRUE(log.Contains("POST: " + ApiUrl::SpinRoulette() + "\n" + body + "\nRequest: {}")) << body;
  }
}

TEST_F(RestClientTest, ConnectionFailureGivesNoInternetEnvelopeWithTheFailureText) {
  engine::Settings s;
  s.backendBaseUrl = "http://127.0.0.1:1/";  // nothing listens there
  // The settings are replaced before Reset, so the client starts over with the new address already
  // in place.
  engine::Settings::SetCurrent(s);
  RestClient::Reset();
  engine::LogCapture log;
  auto reply = Run(RestClient::GetAsync<int>(ApiUrl::GetCoins()));
  EXPECT_EQ(reply.status, "No Internet Connection");
  EXPECT_FALSE(reply.message.empty());
  // The status is the same as when the device is offline, but the message is not: here it holds
  // the text of the failed connection.
  EXPECT_NE(reply.message, "NoInternetConnection");
  auto paged = Run(RestClient::GetAsync<int>(ApiUrl::GetCoins(), engine::CancellationToken{}));
  EXPECT_EQ(paged.status, "No Internet Connection");
  EXPECT_TRUE(log.Lines().empty());

  // A refresh that cannot connect gives the same envelope and leaves the credentials alone.
  StoreCredentials("Bearer", "old", "r1", "01/15/2030 12:00:00");
  // One hour past the stored expiry of 12:00, so the post has to refresh first, and that refresh
  // meets the dead address.
  SetUtcNow(Utc(13, 0, 0));
  auto refreshing = Run(RestClient::PostAsync<NoData, int>(ApiUrl::SpinRoulette(), NoData::Empty()));
  EXPECT_EQ(refreshing.status, "No Internet Connection");
  EXPECT_EQ(AccessTokenCache::AccessToken(), "old");
  EXPECT_EQ(AccessTokenCache::RefreshToken(), "r1");
}

TEST_F(RestClientTest, CancellationAndTimeOut) {
  // Read before the test shortens it further down; TearDown puts the 100 seconds back.
  EXPECT_EQ(engine::HttpClient::Shared().Settings().timeout, std::chrono::milliseconds(100'000));
  // The last member is stall: the server records the request but holds the reply back, which
  // leaves the call in flight.
  server.SetHandler([](const Seen&) { return Scripted{200, Envelope("Success", "1"), "application/json", true}; });

  engine::CancellationSource cancel;
  auto paged = RestClient::GetAsync<int>(ApiUrl::GetCoins(), cancel.Token());
  // Waits until the server has seen the request, so that Cancel hits a call under way and not one
  // still waiting to be sent. The 200 rounds keep a request that never arrives from hanging the
  // test.
  for (int i = 0; i < 200 && server.Requests().empty(); ++i) {
    engine::HttpClient::Shared().WaitForActivity(5);
    host.Step();
  }
  cancel.Cancel();
  auto canceled = Run(std::move(paged));
  // The leading space is part of the expected text.
  EXPECT_EQ(canceled.status, " A task was canceled");

  // The time-out itself runs on the transfer clock; a short one stands in for 100 s.
  engine::HttpClient::Shared().SetTimeout(std::chrono::milliseconds(150));
  auto timedOutPaged = Run(RestClient::GetAsync<int>(ApiUrl::GetCoins(), engine::CancellationToken{}));
  EXPECT_EQ(timedOutPaged.status, " A task was canceled");
  auto download = Run(RestClient::DownloadFileBytesAsync(ApiUrl::GetCoins(), {}));
  EXPECT_EQ(download.status, " A task was canceled");
  // Without a token the same time-out is not turned into an envelope: the task completes and
  // Result throws.
  auto plain = RestClient::GetAsync<int>(ApiUrl::GetCoins());
  ASSERT_TRUE(Pump(plain));
  EXPECT_THROW(plain.Result(), engine::OperationCanceledError);
}

// The stored expiry is 12:00:00, so at 11:50:00 exactly 600 seconds remain and the old token is
// still used. One millisecond later 599.999 seconds remain and the refresh runs. This pins the
// comparison as strict: less than 600, not 600 or less.
TEST_F(RestClientTest, RefreshMarginIsExactlySixHundredSeconds) {
  StoreCredentials("Bearer", "old", "r1", "01/15/2030 12:00:00");
  server.SetHandler([](const Seen& s) {
    // One handler serves both kinds of request, so the target has to tell the refresh from the
    // ordinary call.
    if (s.target == "/auth/refresh/")
      return Scripted{200, Envelope("Success", R"({"type":"Bearer","accessToken":"new","refreshToken":"r2","expiresAt":"2030-01-15T13:00:00Z"})")};
    return Scripted{200, Envelope("Success", "1")};
  });
  // StoreCredentials writes only to the store; the header the client sends is set separately here.
  RestClient::SetAuthorizationToken("Bearer", "old");

  SetUtcNow(Utc(11, 50, 0));
  Run(RestClient::GetAsync<int>(ApiUrl::GetCoins()));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].target, "/player/coins");
  EXPECT_EQ(server.Requests()[0].Header("Authorization"), "Bearer old");

  // Empties the record so that the indexes below count from the refresh and not from the first
  // call.
  server.ClearRequests();
  SetUtcNow(Utc(11, 50, 0) + milliseconds(1));
  engine::LogCapture log;
  Run(RestClient::GetAsync<int>(ApiUrl::GetCoins()));
  auto seen = server.Requests();
  // The refresh goes first and the call follows with the new token, so the caller sees only its
  // own reply.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].target, "/auth/refresh/");
  EXPECT_EQ(seen[0].body, R"({"refreshToken":"r1"})");
  EXPECT_EQ(seen[1].Header("Authorization"), "Bearer new");
  EXPECT_EQ(AccessTokenCache::AccessToken(), "new");
  EXPECT_EQ(AccessTokenCache::RefreshToken(), "r2");
  // The reply gives the expiry in ISO form, and the store keeps it as month/day/year with a
  // 24-hour time: 2030-01-15T13:00:00Z becomes 01/15/2030 13:00:00.
  EXPECT_EQ(AccessTokenCache::Store().Get("AccessTokenExpirationDate"), "01/15/2030 13:00:00");
  // Only the fixed refresh lines and the call's own line; the refresh body never.
  EXPECT_TRUE(log.Contains("Refreshing Token Started"));
  EXPECT_TRUE(log.Contains("Status: Success"));
  EXPECT_TRUE(log.Contains("Refreshing Token Success"));
  EXPECT_FALSE(log.ContainsSubstring("r1"));
  EXPECT_FALSE(log.ContainsSubstring("r2"));
}

TEST_F(RestClientTest, ExpiryWithZoneOffsetIsStoredAsUtcAndUnreadableExpiryCountsAsExpired) {
  AuthorizationData data;
  data.type = "Bearer";
  data.accessToken = "a";
  data.refreshToken = "r";
  // Decoded from JSON so that the offset goes through the same reading as a server reply: 17:00 at
  // +05:00 is 12:00 UTC.
  data.expiresAt = engine::json::Decode<AuthorizationData>(R"({"expiresAt":"2030-01-15T17:00:00+05:00"})").expiresAt;
  AccessTokenCache::SetAuthorizationData(data);
  EXPECT_EQ(AccessTokenCache::Store().Get("AccessTokenExpirationDate"), "01/15/2030 12:00:00");
  // With no offset the time is taken as UTC already, so 17:00 stays 17:00.
  data.expiresAt = engine::json::Decode<AuthorizationData>(R"({"expiresAt":"2030-01-15T17:00:00"})").expiresAt;
  AccessTokenCache::SetAuthorizationData(data);
  EXPECT_EQ(AccessTokenCache::Store().Get("AccessTokenExpirationDate"), "01/15/2030 17:00:00");

  // Seven hours before the stored 17:00, well outside the refresh margin.
  SetUtcNow(Utc(10, 0, 0));
  EXPECT_FALSE(AccessTokenCache::IsAccessTokenExpired());
  AccessTokenCache::Store().Set("AccessTokenExpirationDate", "garbage");
  EXPECT_TRUE(AccessTokenCache::IsAccessTokenExpired());
  AccessTokenCache::Store().Delete("AccessTokenExpirationDate");
  EXPECT_TRUE(AccessTokenCache::IsAccessTokenExpired());

  // With no refresh token the call goes out as it is.
  AccessTokenCache::Store().Delete("RefreshToken");
  // The token still counts as expired at this point, yet the single request recorded is the call
  // itself. No handler is set, so the server gives its default success envelope.
  Run(RestClient::GetAsync<NoData>(ApiUrl::AppVersion()));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].target, "/appversion/current");
}

TEST_F(RestClientTest, SeveralCallsShareOneRefresh) {
  StoreCredentials("Bearer", "old", "r1", "01/15/2030 12:00:00");
  SetUtcNow(Utc(13, 0, 0));
  server.SetHandler([](const Seen& s) {
    if (s.target == "/auth/refresh/")
      return Scripted{200, Envelope("Success", R"({"type":"Bearer","accessToken":"new","refreshToken":"r2","expiresAt":"2030-01-15T15:00:00Z"})")};
    return Scripted{200, Envelope("Success", "1")};
  });
  // All three calls start before the first Pump so that they overlap. Run one after another they
  // would prove nothing, as the first refresh would already have moved the expiry to 15:00.
  auto a = RestClient::GetAsync<int>(ApiUrl::GetCoins());
  auto b = RestClient::GetAsync<int>(ApiUrl::LootboxReward());
  auto c = RestClient::PostAsync<NoData, int>(ApiUrl::SpinRoulette(), NoData::Empty());
  ASSERT_TRUE(Pump(a));
  ASSERT_TRUE(Pump(b));
  ASSERT_TRUE(Pump(c));
  int refreshes = 0;
  for (const auto& s : server.Requests()) {
    if (s.target == "/auth/refresh/") {
      ++refreshes;
    } else {
      // No call may slip out with the old token while the refresh is under way.
      EXPECT_EQ(s.Header("Authorization"), "Bearer new") << s.target;
    }
  }
  EXPECT_EQ(refreshes, 1);
  // Three calls and one refresh.
  EXPECT_EQ(server.Requests().size(), 4u);
}

TEST_F(RestClientTest, RefusedRefreshWipesPrefsAndCredentialsAndReopensTheStartSceneWhileTheCallReturns) {
  StoreCredentials("Bearer", "old", "r1", "01/15/2030 12:00:00");
  SetUtcNow(Utc(13, 0, 0));
  RestClient::SetAuthorizationToken("Bearer", "old");
  // These two have nothing to do with signing in; they show that the wipe reaches other
  // preferences as well as the credentials.
  engine::PlayerPrefs::SetString("TermsOfUseAccepted", "True");
  engine::PlayerPrefs::SetInt("Selected Language", 2);
  server.SetHandler([](const Seen& s) {
    // The refusal is a readable envelope with an error status. An undecodable reply is treated
    // differently and keeps the credentials, as the next test shows.
    if (s.target == "/auth/refresh/") return Scripted{401, Envelope("Error", "null", "refused")};
    return Scripted{200, Envelope("Error", "null", "who are you")};
  });
  // The data type is optional because the reply's data is null. The call still goes out after the
  // failed refresh, and its own answer is returned.
  auto reply = Run(RestClient::GetAsync<std::optional<PlayerData>>(ApiUrl::PlayerProfile()));
  EXPECT_EQ(reply.status, "Error");
  EXPECT_EQ(reply.message, "who are you");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("TermsOfUseAccepted"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Selected Language"));
  for (const char* k : {"Scheme", "AccessToken", "RefreshToken", "AccessTokenExpirationDate"})
    EXPECT_FALSE(AccessTokenCache::Store().Has(k)) << k;
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].target, "/people/profile");
  EXPECT_FALSE(seen[1].HasHeader("Authorization"));  // one child's token never goes with the next
  // Gives the scene load a few frames to run before the count is read.
  host.Step(3);
  EXPECT_EQ(startSceneLoads, 1);
}

TEST_F(RestClientTest, UndecodableRefreshReplyFailsTheVerbWithoutSendingAndKeepsCredentials) {
  StoreCredentials("Bearer", "old", "r1", "01/15/2030 12:00:00");
  SetUtcNow(Utc(13, 0, 0));
  server.SetHandler([](const Seen&) { return Scripted{502, "<html>bad gateway</html>", "text/html"}; });
  auto task = RestClient::GetAsync<int>(ApiUrl::GetCoins());
  ASSERT_TRUE(Pump(task));
  EXPECT_THROW(task.Result(), engine::json::JsonError);
  // The one request is the refresh, so the call itself was held back.
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(AccessTokenCache::AccessToken(), "old");
}

TEST_F(RestClientTest, AuthorizationGoesOnlyToTheBackendOriginAndSignOutClearsIt) {
  server.SetHandler([](const Seen&) { return Scripted{200, "bytes", "application/octet-stream"}; });
  RestClient::SetAuthorizationToken("Bearer", "tok");
  Run(RestClient::DownloadFileBytesAsync(server.BaseUrl() + "photo.png", {}));
  // The same server and port, but under another host name, which makes it a different origin: the
  // address as written decides, not the machine behind it.
  Run(RestClient::DownloadFileBytesAsync(server.BaseUrl("localhost") + "photo.png", {}));
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Header("Authorization"), "Bearer tok");
  EXPECT_FALSE(seen[1].HasHeader("Authorization"));
  // The version header is held back from other origins too, not only the token.
  EXPECT_FALSE(seen[1].HasHeader("api-version"));

  StoreCredentials("Bearer", "tok", "r", "01/15/2030 12:00:00");
  // Clearing the cache must also drop the header the client was given above; the download after it
  // shows whether it did.
  AccessTokenCache::ClearCache();
  EXPECT_FALSE(AccessTokenCache::HasAccessToken());
  Run(RestClient::DownloadFileBytesAsync(server.BaseUrl() + "photo.png", {}));
  EXPECT_FALSE(server.Requests().back().HasHeader("Authorization"));
}

TEST_F(RestClientTest, DownloadIsSuccessOnlyForTwoHundreds) {
  server.SetHandler([](const Seen& s) {
    if (s.target == "/missing.png") return Scripted{404, "<html>not found</html>", "text/html"};
    // The length is given because the third byte is zero; without it the string would end after
    // two bytes.
    return Scripted{200, std::string("\x01\x02\x00\x03", 4), "application/octet-stream"};
  });
  auto missing = Run(RestClient::DownloadFileBytesAsync(server.BaseUrl() + "missing.png", {}));
  EXPECT_NE(missing.status, "Success");
  // The error page must not be passed on as if it were the file.
  EXPECT_TRUE(missing.data.empty());
  auto ok = Run(RestClient::DownloadFileBytesAsync(server.BaseUrl() + "ok.bin", {}));
  EXPECT_EQ(ok.status, "Success");
  EXPECT_EQ(ok.data, (std::vector<std::uint8_t>{1, 2, 0, 3}));
}

TEST_F(RestClientTest, CredentialsMoveOnceFromPreferences) {
  engine::PlayerPrefs::SetString("AccessToken", "legacy");
  engine::PlayerPrefs::SetString("RefreshToken", "legacy-r");
  // The old values are in the preferences before the new store is put in, so the store has
  // something to take over. Afterwards the preferences no longer hold them, so a later store
  // cannot pick them up again.
  AccessTokenCache::SetStore(std::make_unique<engine::MemoryCredentialStore>());
  EXPECT_EQ(AccessTokenCache::AccessToken(), "legacy");
  EXPECT_EQ(AccessTokenCache::RefreshToken(), "legacy-r");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("AccessToken"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("RefreshToken"));
}

TEST_F(RestClientTest, PlainHttpToAnotherHostIsRefusedUnlessAllowed) {
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "allowed" : "refused");
    engine::Settings s;
    // Names under .invalid never resolve, so the call fails even when plain http is allowed. Both
    // rounds therefore end with the same status, and only the message and the log tell them apart.
    s.backendBaseUrl = "http://backend.invalid/";
    s.allowPlainHttp = allowed;
    engine::Settings::SetCurrent(s);
    // Capturing starts before Reset so that a warning logged from there on is caught.
    engine::LogCapture log;
    RestClient::Reset();
    RestClient::SetAuthorizationToken("Bearer", "secret");
    auto reply = Run(RestClient::PostAsync<AuthData, NoData>(ApiUrl::Signin(), AuthData{"kid", "pw"}));
    EXPECT_EQ(reply.status, "No Internet Connection");
    // Refused before any lookup or connection: the client's own text, not a transport failure.
    EXPECT_EQ(reply.message == "The backend's plain-http address is refused", !allowed) << reply.message;
    EXPECT_EQ(log.ContainsSubstring("is plain http on another host"), !allowed);
  }
  // Loopback and https stay usable.
  UseBackend(server.BaseUrl());
  RestClient::Reset();
  server.SetHandler([](const Seen&) { return Scripted{200, Envelope("Success", "5")}; });
  EXPECT_EQ(Run(RestClient::GetAsync<int>(ApiUrl::GetCoins())).data, 5);
}

TEST_F(RestClientTest, AReplyBeyondTheCapFailsAsABrokenConnection) {
  engine::HttpClient::Shared().SetMaxReplyBytes(1024);
  // The envelope adds 43 bytes to 4096 letters, so the reply has 4139 bytes, well over the cap of
  // 1024.
  const std::string big = Envelope("Success", "\"" + std::string(4096, 'x') + "\"");
  server.SetHandler([big](const Seen&) { return Scripted{200, big}; });
  auto reply = Run(RestClient::GetAsync<std::string>(ApiUrl::GetCoins()));
  // Put back at once, because the HTTP client is shared and the fixture's TearDown restores only
  // the time-out.
  engine::HttpClient::Shared().SetMaxReplyBytes(engine::HttpClientSettings::kDefaultMaxReplyBytes);
  EXPECT_EQ(reply.status, "No Internet Connection");
  // The cap and the size are named: a broken backend is told from a missing field.
  EXPECT_EQ(reply.message, "The reply of " + std::to_string(big.size()) + " bytes is larger than the cap of 1024 bytes");
  server.SetHandler([](const Seen&) { return Scripted{200, Envelope("Success", "5")}; });
  EXPECT_EQ(Run(RestClient::GetAsync<int>(ApiUrl::GetCoins())).data, 5) << "the default cap lets replies through";
}

// What a post that must be stored once learns of its fate.
TEST_F(RestClientTest, PostForDeliveryTellsTakenRefusedAndNotReached) {
  using D = RestClient::Delivery;
  // The table fixes the rule. A 2xx counts as Taken even when its body is empty or cut short, and
  // as Refused when a readable envelope reports an error. The 4xx codes tried are Rejected, except
  // 401, 408 and 429, which count as NotReached like the 5xx codes, whatever their body says.
  struct Case {
    Scripted reply;
    D want;
  } cases[] = {
      {{200, Envelope("Success", "null")}, D::Taken},
      {{200, R"({"status":"Succ)"}, D::Taken},  // 2xx, body cut short
      {{201, ""}, D::Taken},
      {{200, Envelope("Error", "null", "no such lesson")}, D::Refused},
      {{400, Envelope("Error", "null", "bad body")}, D::Rejected},
      {{403, Envelope("Error", "null", "not the signed-in player")}, D::Rejected},
      {{404, "<html>no</html>", "text/html"}, D::Rejected},
      {{401, Envelope("Error", "null", "token")}, D::NotReached},
      {{408, Envelope("Error", "null", "slow")}, D::NotReached},
      {{429, Envelope("Error", "null", "later")}, D::NotReached},
      {{500, "<html>oops</html>", "text/html"}, D::NotReached},
      {{503, Envelope("Error", "null", "busy")}, D::NotReached},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.reply.status) + " " + c.reply.body);
    // The handler runs on a server thread and holds only a reference; cases outlives each Run in
    // this loop, so it stays valid.
    server.SetHandler([&c](const Seen&) { return c.reply; });
    auto out = Run(RestClient::PostForDeliveryAsync<NoData, NoData>(ApiUrl::Statistics(), NoData::Empty()));
    EXPECT_EQ(out.delivery, c.want);
    // The HTTP status is reported for all outcomes, even when the body could not be read.
    EXPECT_EQ(out.httpStatus, c.reply.status);
  }
}

// A reply of many megabytes is logged as its first few kilobytes and its size, still masked.
TEST_F(RestClientTest, AHugeReplyIsLoggedAsItsStartAndItsSize) {
  // The login stands near the start, inside the part that is logged, so its absence below means
  // that it was masked and not merely cut off.
  const std::string big = Envelope("Success", R"({"login":"kid_login","filler":")" + std::string(300000, 'x') + "\"}");
  server.SetHandler([big](const Seen&) { return Scripted{200, big}; });
  engine::LogCapture log;
  try {
    Run(RestClient::GetAsync<NoData>(ApiUrl::PlayerProfile()));
  } catch (const std::exception&) {
    // The log line is written before the reply is read.
  }
  // Without this flag the loop would pass when no GET line was logged at all.
  bool found = false;
  for (const std::string& line : log.Texts()) {
    if (!line.starts_with("GET: ")) continue;
    found = true;
    // The extra 512 leaves room for the verb, the address and the note about the size.
    EXPECT_LT(line.size(), RestClient::kLoggedReplyBytes + 512);
    EXPECT_NE(line.find("(" + std::to_string(big.size()) + " bytes in all)"), std::string::npos);
    EXPECT_EQ(line.find("kid_login"), std::string::npos);
  }
  EXPECT_TRUE(found);
}

TEST_F(RestClientTest, LogMaskCoversAChildsPersonalData) {
  const std::string masked = RestClient::MaskSecrets(
      R"({"data":{"firstName":"Ali","lastName":"Karimov","middleName":"B","phoneMobile":"998901234567",)"
      R"("email":"ali@example.org","photoPath":"https://cdn/p/7.png","address":"Tashkent","playerId":7,)"
      R"("rows":[{"name":"Vali","score":3}],"login":"ali2016","facebookId":"10203040"}})");
  // Searches the whole masked text, so a value left anywhere fails, including the name nested
  // inside the rows list.
  for (const char* secret :
       {"Ali", "Karimov", "998901234567", "ali@example.org", "cdn/p/7.png", "Tashkent", "Vali", "ali2016", "10203040"})
    EXPECT_EQ(masked.find(secret), std::string::npos) << secret;
  // Numbers such as ids and scores stay readable, which keeps the log useful.
  EXPECT_NE(masked.find(R"("playerId":7)"), std::string::npos);
  EXPECT_NE(masked.find(R"("score":3)"), std::string::npos);
  // Scheme and host are kept, the default port is written out as 443, and path and query are
  // replaced together.
  EXPECT_EQ(RestClient::LoggableAddress("https://cdn.example.org/photos/7.png?x=1"), "https://cdn.example.org:443/***");
}

TEST_F(RestClientTest, LogMaskCoversSecretsInRequestAndReplyAtAnyDepth) {
  // The first token contains an escaped quote. A mask that stopped there would leave the x behind.
  const std::string masked = RestClient::MaskSecrets(
      R"({"a":{"accessToken":"t\"x","list":[{"refreshToken":"r"}]},"password":"p","newPassword":"n","confirmNewPassword":"c","keep":"accessToken"})");
  // Masking goes by member name: the last member keeps its value although that value is the word
  // accessToken.
  EXPECT_EQ(masked,
            R"({"a":{"accessToken":"***","list":[{"refreshToken":"***"}]},"password":"***","newPassword":"***","confirmNewPassword":"***","keep":"accessToken"})");
}

}  // namespace
}  // namespace core::rest::test
