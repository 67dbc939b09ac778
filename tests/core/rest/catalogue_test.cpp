// The endpoint catalogue: each operation's address and body as the server received them, and
// the main paths against the local backend.
#include <gtest/gtest.h>

#include <functional>

#include "core/rest/photo_cache.h"
#include "core/rest/server_requests.h"
#include "engine/core/log.h"
#include "engine/image/image_codec.h"
#include "rest_fixture.h"
#include "scripted_server.h"
#include "tools/test_backend/server/Server.h"

namespace core::rest::test {
namespace {

// Turns a task of any result type into a Task<void>, so that calls with different results fit the
// one function type in the table below. The task is taken by value and lives in the coroutine's
// frame until it has been awaited; its result is discarded.
template <class T>
engine::Task<void> Drop(engine::Task<T> t) {
  co_await t;
}

// The smallest view GetSNG can be instantiated with here. Fields takes self as auto&, so one list
// of names serves both const and mutable objects.
struct SongView {
  static constexpr const char* kViewTypeName = "SongView";
  std::optional<std::string> id;
  static void Fields(auto& self, auto& f) { f("id", self.id); }
};
// The page type that goes with SongView. The scripted reply carries null data, so the test sends a
// request with this type but gets no page back.
struct SongPage {
  std::vector<SongView> views;
  int count = 0;
  static void Fields(auto& self, auto& f) {
    f("views", self.views);
    f("count", self.count);
  }
};

class CatalogueTest : public RestFixture {
 protected:
  // The scripted server is a member and already exists when SetUp runs, so its address can be
  // handed to the client here.
  void SetUp() override {
    RestFixture::SetUp();
    UseBackend(server.BaseUrl());
  }
  ScriptedServer server;
};

TEST_F(CatalogueTest, EachOperationSendsItsAddressAndBody) {
  // Every call gets the same successful reply with null data, since only the request is under
  // test.
  server.SetHandler([](const Seen&) { return Scripted{200, Envelope("Success", "null")}; });
  // The call is stored as a function so that nothing is sent while the table is built. Target and
  // body are compared as exact text, so key order, trailing slashes and left-out members all
  // count.
  struct Case {
    const char* name;
    std::function<engine::Task<void>()> call;
    const char* method;
    const char* target;
    const char* body;
  };
  AuthData auth{"kid", "secret"};
  // continentId and userRole are left alone on purpose of the comparison: the expected body shows
  // their defaults, 0 and "Player".
  RegistrationData reg;
  reg.login = "kid";
  reg.password = "pw";
  reg.gender = "Male";
  reg.birthYear = 2015;
  NewLoginData newLogin{"kid2", "a", "a"};
  // Only the first name is set. The expected body adds the defaults 1950 and 1 and leaves out the
  // members that have no value.
  ShortPlayerData shortData;
  shortData.firstName = "Ann";
  // Filled by position: player 7, exercise 12, creation date, 119 spent, score 3, answered right.
  StatisticData stats{7, 12, "2024-03-02T14:05:09", 119, 3, true};
  // GET rows expect an empty body, while POST rows without data expect "{}". Gender travels as the
  // text "Male" in the full registration but as the number 1 in the quick one. Negative ids go
  // into the address unchanged.
  const Case cases[] = {
      {"leaderboard", [] { return Drop(ServerRequests::GetLeaderboardAsync()); }, "GET",
       "/leaderboard/contest/player/?page=1&pageSize=10", ""},
      {"leaderboard paged", [] { return Drop(ServerRequests::GetLeaderboardAsync(2, 25)); }, "GET",
       "/leaderboard/contest/player/?page=2&pageSize=25", ""},
      {"songs", [] { return Drop(ServerRequests::GetSNG<SongView, SongPage>(3, 25, {})); }, "GET",
       "/sng/song?page=3&pageSize=25", ""},
      {"daily quest", [] { return Drop(ServerRequests::PostDailyRandomQuest()); }, "POST", "/quest/random/daily", "{}"},
      {"login", [auth] { return Drop(ServerRequests::LoginAsync(auth)); }, "POST", "/auth/signin/",
       R"({"login":"kid","password":"secret"})"},
      {"register", [reg] { return Drop(ServerRequests::RegisterAsync(reg)); }, "POST", "/auth/signup",
       R"({"login":"kid","password":"pw","gender":"Male","birthYear":2015,"continentId":0,"userRole":"Player"})"},
      {"quick", [] { return Drop(ServerRequests::RegisterQuickAsync(QuickRegistrationData{Gender::Male})); }, "POST",
       "/auth/signup/quick", R"({"gender":1})"},
      {"set login", [newLogin] { return Drop(ServerRequests::SetLoginPasswordAsync(newLogin)); }, "POST",
       "/auth/setauthdata", R"({"login":"kid2","newPassword":"a","confirmNewPassword":"a"})"},
      {"coins", [] { return Drop(ServerRequests::GetCoins()); }, "GET", "/player/coins", ""},
      {"parent links", [] { return Drop(ServerRequests::GetParentLinks()); }, "GET", "/relativesrequest", ""},
      {"confirm", [] { return Drop(ServerRequests::ConfirmParentLink(42)); }, "POST", "/relativesrequest/confirm?id=42", "{}"},
      {"decline", [] { return Drop(ServerRequests::DeclineParentLink(-3)); }, "POST", "/relativesrequest/cancel?id=-3", "{}"},
      {"daily reward", [] { return Drop(ServerRequests::RegisterDailyRewardSession()); }, "POST", "/playervisit", "{}"},
      {"roulette", [] { return Drop(ServerRequests::SpinRoulette()); }, "POST", "/roulette/spin", "{}"},
      {"lootbox", [] { return Drop(ServerRequests::GetLootboxReward()); }, "GET", "/player/lootbox", ""},
      {"connect fb", [] { return Drop(ServerRequests::ConnectFacebook(FacebookConnectData{"fb"})); }, "POST",
       "/people/connect/facebook", R"({"accessToken":"fb"})"},
      {"login fb", [] { return Drop(ServerRequests::LoginFacebook(FacebookConnectData{"fb"})); }, "POST",
       "/auth/signin/facebook/", R"({"accessToken":"fb"})"},
      {"version", [] { return Drop(ServerRequests::GetAppVersionAsync()); }, "GET", "/appversion/current", ""},
      {"profile", [] { return Drop(ServerRequests::GetPlayerProfileAsync()); }, "GET", "/people/profile", ""},
      {"put profile", [shortData] { return Drop(ServerRequests::PutPlayerProfileAsync(shortData)); }, "PUT",
       "/people/profile", R"({"firstName":"Ann","birthYear":1950,"countryId":1})"},
      {"put phone", [] { return Drop(ServerRequests::PutPlayerPhoneAsync(PlayerPhoneData{"998901234567"})); }, "PUT",
       "/people/profile", R"({"phoneMobile":"998901234567"})"},
      {"items", [] { return Drop(ServerRequests::GetPurchasedItems()); }, "GET", "/item/player/", ""},
      {"buy", [] { return Drop(ServerRequests::PurchaseItem(-5)); }, "POST", "/item/buy/-5", "{}"},
  };
  for (const auto& c : cases) {
    // Drops the previous row's request, so that the count of one below belongs to this call alone.
    server.ClearRequests();
    auto task = c.call();
    ASSERT_TRUE(Pump(task)) << c.name;
    auto seen = server.Requests();
    // Guards the indexing that follows and fails if a call sends anything besides its own request.
    ASSERT_EQ(seen.size(), 1u) << c.name;
    EXPECT_EQ(seen[0].method, c.method) << c.name;
    EXPECT_EQ(seen[0].target, c.target) << c.name;
    EXPECT_EQ(seen[0].body, c.body) << c.name;
    // Converted to std::string so that the text is compared and not the pointers.
    if (std::string(c.method) != "GET") {
      EXPECT_EQ(seen[0].Header("Content-Type"), "application/json; charset=utf-8") << c.name;
    }
  }

  server.ClearRequests();
  // The statistics post goes through the client's POST verb (the lesson statistics own it).
  auto post = RestClient::PostAsync<StatisticData, NoData>(ApiUrl::Statistics(), stats);
  ASSERT_TRUE(Pump(post));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].target, "/statistic");
  EXPECT_EQ(server.Requests()[0].body,
            R"({"playerId":7,"exerciseId":12,"createdDate":"2024-03-02T14:05:09","spentTime":119,"score":3,"isRight":true})");
}

TEST_F(CatalogueTest, ResultsThatIgnoreTheStatusAndTheOfflinePurchase) {
  // The replies pull status and data apart: coins come with status Error but data 5, the visit has
  // status Success but no data member, and anything else has status Error with null data.
  server.SetHandler([](const Seen& s) {
    if (s.target == "/player/coins") return Scripted{200, Envelope("Error", "5")};
    if (s.target == "/playervisit") return Scripted{200, R"({"status":"Success","message":""})"};
    return Scripted{200, Envelope("Error", "null")};
  });
  // The 5 is returned although the status is Error, so callers of GetCoins cannot tell a failed
  // status from a good one.
  EXPECT_EQ(Run(ServerRequests::GetCoins()), 5);
  EXPECT_FALSE(Run(ServerRequests::RegisterDailyRewardSession()).data.has_value());
  EXPECT_FALSE(Run(ServerRequests::GetPurchasedItems()).has_value());

  engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
  engine::LogCapture log;
  // Offline the purchase gives a plain false and does not throw, yet the line with the item id is
  // still logged.
  EXPECT_FALSE(Run(ServerRequests::PurchaseItem(7)));
  EXPECT_TRUE(log.Contains("Purchasing item id: 7"));
  auto name = ServerRequests::GetStudentNameAsync();
  // Pumped separately because the result is expected to throw: this call has no value to return
  // that would mean "no name".
  ASSERT_TRUE(Pump(name));
  EXPECT_THROW(name.Result(), std::runtime_error);
}

TEST_F(CatalogueTest, PhotosDecodeScaleAndOnlyGoodPicturesAreCached) {
  // A 4 by 2 picture asked for at 160 by 160 shows that both sides are scaled to the requested
  // size and the proportions are not kept.
  const auto png = engine::EncodePng(engine::Bitmap(4, 2, engine::Rgba{255, 0, 0, 255}));
  ASSERT_TRUE(png.Ok());
  // Copied by iterators, which keeps the zero bytes of the PNG data.
  const std::string pngBytes(png.value->begin(), png.value->end());
  server.SetHandler([pngBytes](const Seen& s) {
    // Matched by prefix so that good.png?v=2, used further down, gets the same picture.
    if (s.target.starts_with("/good.png")) return Scripted{200, pngBytes, "image/png"};
    // The 404 carries a valid picture, so only the status can be the reason for refusing it. The
    // page below is the reverse: status 200 with bytes that do not decode.
    if (s.target == "/missing.png") return Scripted{404, pngBytes, "image/png"};
    return Scripted{200, "<html>not a picture</html>", "text/html"};
  });
  // The cache is static, so it is emptied here for the counts below to start from zero, and again
  // at the end for later tests.
  PhotoCache::Release();
  auto good = Run(ServerRequests::GetAthletePhoto(server.BaseUrl() + "good.png", {}, 160, 160));
  ASSERT_TRUE(good);
  EXPECT_EQ(good->Width(), 160);
  EXPECT_EQ(good->Height(), 160);
  EXPECT_FALSE(Run(ServerRequests::GetAthletePhoto(server.BaseUrl() + "missing.png", {}, 160, 160)));
  EXPECT_FALSE(Run(ServerRequests::GetAthletePhoto(server.BaseUrl() + "page.html", {}, 160, 160)));

  EXPECT_FALSE(Run(PhotoCache::GetPhoto(1, server.BaseUrl() + "page.html", {}, 160, 160)));
  // Zero also shows that the good picture fetched directly above did not enter the cache:
  // GetAthletePhoto does not fill it.
  EXPECT_EQ(PhotoCache::Count(), 0u);
  auto first = Run(PhotoCache::GetPhoto(1, server.BaseUrl() + "good.png", {}, 160, 160));
  ASSERT_TRUE(first);
  server.ClearRequests();
  // An equal result alone could come from a second download; the empty request list on the next
  // line rules that out.
  EXPECT_EQ(Run(PhotoCache::GetPhoto(1, server.BaseUrl() + "good.png", {}, 160, 160)), first);
  EXPECT_TRUE(server.Requests().empty());
  // A new address for the same player is fetched again.
  Run(PhotoCache::GetPhoto(1, server.BaseUrl() + "good.png?v=2", {}, 160, 160));
  EXPECT_EQ(server.Requests().size(), 1u);
  // The entry for the first address stays beside the new one, so a player whose address changes
  // takes up two places until Release.
  EXPECT_EQ(PhotoCache::Count(), 2u);
  PhotoCache::Release();
}

TEST_F(CatalogueTest, MultipartUploadHasOneFilePart) {
  server.SetHandler([](const Seen&) { return Scripted{200, Envelope("Success", "null", "saved")}; });
  engine::LogCapture log;
  // The bytes include 0 and 255 to show that the content is sent by length and not cut at a zero
  // or altered as text.
  auto reply = Run(ServerRequests::SendProfilePhotoAsync({1, 2, 3, 0, 255}, "me.png"));
  EXPECT_EQ(reply.message, "saved");
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].target, "/photo/upload");
  // Makes begin() on the next line valid.
  ASSERT_EQ(seen[0].files.size(), 1u);
  const auto& part = seen[0].files.begin()->second;
  EXPECT_EQ(part.name, "file");
  EXPECT_EQ(part.filename, "me.png");
  // The length 5 is needed: without it the string would end at the zero byte and hold only three
  // characters.
  EXPECT_EQ(part.content, std::string("\x01\x02\x03\x00\xff", 5));
  // The logged entry is the label, the address, a line break and then the reply exactly as
  // received.
  EXPECT_TRUE(log.Contains("POST_FILE: " + ApiUrl::UploadProfilePhoto() + "\n" + Envelope("Success", "null", "saved")));
}

// Runs the client against a backend with real accounts and its own state, so these tests can check
// both what the client returns and what the backend has recorded.
class LocalBackendTest : public RestFixture {
 protected:
  void SetUp() override {
    RestFixture::SetUp();
    test_backend::ServerOptions options;
    options.passwordIterations = 1000;
    backend = std::make_unique<test_backend::Server>(options);
    // Port 0 lets the system choose a free one, so the address is read only after the start.
    backend->Start(0);
    UseBackend(backend->BaseUrl());
  }
  void TearDown() override {
    // Torn down in the reverse order of SetUp: the backend goes before the base fixture cleans up.
    backend.reset();
    RestFixture::TearDown();
  }
  // Registers an account and signs the client in with the reply. It returns void because the
  // ASSERT macros need that; a failed one leaves only this helper, and the calling test goes on.
  void SignUp(const std::string& login, const std::string& password) {
    RegistrationData reg;
    reg.login = login;
    reg.password = password;
    reg.gender = "Female";
    reg.birthYear = 2016;
    auto reply = Run(ServerRequests::RegisterAsync(reg));
    ASSERT_EQ(reply.status, "Success") << reply.message;
    ASSERT_TRUE(reply.data);
    // Has to come before the next line, which reads the scheme and token back from the cache to
    // build the header.
    AccessTokenCache::SetAuthorizationData(*reply.data);
    RestClient::SetAuthorizationToken(AccessTokenCache::Scheme(), AccessTokenCache::AccessToken());
  }
  std::unique_ptr<test_backend::Server> backend;
};

TEST_F(LocalBackendTest, SignInLogLineMasksThePasswordAndBothTokens) {
  SignUp("masha", "sekret-pass");
  // Created after SignUp, so the registration's own log lines are not captured.
  engine::LogCapture log;
  auto reply = Run(ServerRequests::LoginAsync(AuthData{"masha", "sekret-pass"}));
  ASSERT_EQ(reply.status, "Success");
  // All three are checked because the tokens are dereferenced in the searches below.
  ASSERT_TRUE(reply.data && reply.data->accessToken && reply.data->refreshToken);
  std::string line;
  for (const auto& t : log.Texts())
    if (t.starts_with("POST: " + ApiUrl::Signin() + "\n")) line = t;
  ASSERT_FALSE(line.empty());
  EXPECT_NE(line.find(R"("accessToken":"***")"), std::string::npos);
  EXPECT_NE(line.find(R"("refreshToken":"***")"), std::string::npos);
  // The login is a child's personal data too.
  EXPECT_NE(line.find("\nRequest: " + std::string(R"({"login":"***","password":"***"})")), std::string::npos);
  // The sign-in line is not the only place a secret could appear, so every captured text is
  // searched for the password and for the actual tokens from the reply.
  for (const auto& t : log.Texts()) {
    EXPECT_EQ(t.find("sekret-pass"), std::string::npos);
    EXPECT_EQ(t.find(*reply.data->accessToken), std::string::npos);
    EXPECT_EQ(t.find(*reply.data->refreshToken), std::string::npos);
  }
}

TEST_F(LocalBackendTest, MainOperationsWorkEndToEnd) {
  SignUp("kolya", "pass-word-1");
  auto profile = Run(ServerRequests::GetPlayerProfileAsync());
  ASSERT_EQ(profile.status, "Success") << profile.message;
  ASSERT_TRUE(profile.data);
  // The id the backend gave the account; the direct calls on the backend below need it to reach
  // the same player.
  const int playerId = profile.data->playerId;
  EXPECT_EQ(profile.data->login, "kolya");

  ShortPlayerData edit;
  edit.firstName = "Kolya";
  edit.lastName = "Ivanov";
  auto put = Run(ServerRequests::PutPlayerProfileAsync(edit));
  ASSERT_EQ(put.status, "Success") << put.message;
  // The name is read back from the backend after the edit, as first name, space, last name.
  EXPECT_EQ(Run(ServerRequests::GetStudentNameAsync()), "Kolya Ivanov");

  // Set on the backend's side and read through the client, so the 33 can only come from the reply.
  backend->SetCoins(playerId, 33);
  EXPECT_EQ(Run(ServerRequests::GetCoins()), 33);

  // The returned id links the steps: the client confirms this request, and the backend is then
  // asked for its state.
  const int link = backend->SeedParentLinkRequest(playerId, "Mama", "Ivanova", 900);
  auto links = Run(ServerRequests::GetParentLinks());
  ASSERT_TRUE(links.data);
  ASSERT_EQ(links.data->size(), 1u);
  EXPECT_EQ((*links.data)[0].firstName, "Mama");
  EXPECT_EQ(Run(ServerRequests::ConfirmParentLink(link)).status, "Success");
  EXPECT_EQ(backend->ParentLinkState(link), "confirmed");

  auto version = Run(ServerRequests::GetAppVersionAsync());
  EXPECT_EQ(version.status, "Success");

  auto lb = Run(ServerRequests::GetLeaderboardAsync());
  EXPECT_EQ(lb.status, "Success") << lb.message;

  StatisticData stats{playerId, 12, "2024-03-02T14:05:09", 119, 3, true};
  // The extra parentheses keep the comma between the template arguments from being taken as a
  // separator of macro arguments.
  EXPECT_EQ((Run(RestClient::PostAsync<StatisticData, NoData>(ApiUrl::Statistics(), stats)).status), "Success");
  ASSERT_EQ(backend->Statistics(playerId).size(), 1u);
}

TEST_F(LocalBackendTest, ExpiredTokenIsRefreshedBeforeTheCall) {
  SignUp("olya", "pass-word-2");
  // A copy, so that it still holds the old token after the cache has been given a new one.
  const std::string before = AccessTokenCache::AccessToken();
  // Two hours on: the stored expiry (one hour after sign-in) is past, locally and on the backend.
  const auto later = engine::Time::UtcNow() + std::chrono::hours(2);
  SetUtcNow(later);
  // Both clocks move by the same two hours: the client has to see that its token is out of date,
  // and the backend has to agree on the time when it issues the next one.
  backend->AdvanceClock(std::chrono::hours(2));
  auto profile = Run(ServerRequests::GetPlayerProfileAsync());
  EXPECT_EQ(profile.status, "Success") << profile.message;
  // Success alone could mean the old token was still accepted; a changed token shows that it was
  // replaced.
  EXPECT_NE(AccessTokenCache::AccessToken(), before);
}

}  // namespace
}  // namespace core::rest::test
