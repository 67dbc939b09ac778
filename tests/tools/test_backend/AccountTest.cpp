/*
 * Checks the backend's account rules over real HTTP: sign-up, sign-in, token refresh and expiry,
 * request headers, Facebook linking, and what reaches the database file. A test usually gets a
 * session from SignUp or QuickSignUp, passes its tokens to Get or Post, and judges the reply by
 * the envelope's status, often with the HTTP code. Time-dependent rules are reached by moving the
 * server's own clock, so no test sleeps. Two tests stop or replace the server to look at what its
 * file kept.
 */
#include <sqlite3.h>

#include "BackendFixture.h"

namespace test_backend::testing {
namespace {

using AccountTest = BackendTest;

TEST_F(AccountTest, SignUpThenSignInThenProfile) {
  const auto signedUp = SignUp("anvar", "pa55word");
  const auto signIn = Post("/auth/signin/", R"({"login":"anvar","password":"pa55word"})");
  // An error envelope carries null data, so going on after a refusal would make the at() calls
  // below throw.
  ASSERT_EQ(signIn.status(), "Success") << signIn.body;
  EXPECT_EQ(signIn.data().at("type"), "Bearer");
  EXPECT_NE(signIn.data().at("accessToken"), signedUp.accessToken);
  EXPECT_TRUE(signIn.data().at("expiresAt").get<std::string>().ends_with("Z"));

  const auto profile = Get("/people/profile", signIn.data().at("accessToken").get<std::string>());
  ASSERT_EQ(profile.status(), "Success");
  const auto& p = profile.data();
  EXPECT_EQ(p.at("login"), "anvar");
  EXPECT_EQ(p.at("gender"), "Male");
  EXPECT_EQ(p.at("birthYear"), 2016);
  // SignUp sends this 2 as continentId, and the profile returns it as countryId.
  EXPECT_EQ(p.at("countryId"), 2);
  EXPECT_EQ(p.at("role"), "Player");
  EXPECT_EQ(p.at("phoneMobile"), "998");
  // SessionFrom read this id with the sign-up token, so both tokens lead to one player.
  EXPECT_EQ(p.at("playerId"), signedUp.playerId);
  // Every member of the profile record is present, with numbers and flags never null.
  for (const char* name : {"playerId", "peopleId", "userId", "birthYear", "countryId", "coins"}) {
    EXPECT_TRUE(p.at(name).is_number_integer()) << name;
  }
  for (const char* name : {"phoneMobileConfirmed", "emailConfirmed", "isTasIx", "blocked"}) {
    EXPECT_TRUE(p.at(name).is_boolean()) << name;
  }
  EXPECT_TRUE(p.at("lastLogin").is_string());
}

TEST_F(AccountTest, RefusalsOfSignInAndSignUp) {
  SignUp("dilnoza", "right-one");
  // The sign-up above makes dilnoza exist, which the 401 for a wrong password and the 409 for a
  // repeated login rely on. An unknown login gets the same 401 as a wrong password.
  struct Case {
    const char* path;
    const char* body;
    int http;
  } cases[] = {
      {"/auth/signin/", R"({"login":"dilnoza","password":"wrong"})", 401},
      {"/auth/signin/", R"({"login":"nobody","password":"right-one"})", 401},
      {"/auth/signin/", R"({"login":"dilnoza"})", 400},
      {"/auth/signup", R"({"login":"dilnoza","password":"other"})", 409},
      {"/auth/signup", R"({"login":"new-one","password":"x","userRole":"Admin"})", 400},
      {"/auth/signup", R"({"login":"new-two","password":"x","gender":"Robot"})", 400},
  };
  for (const auto& c : cases) {
    const auto a = Post(c.path, c.body);
    EXPECT_EQ(a.status(), "Error") << c.path << " " << c.body;
    EXPECT_EQ(a.http, c.http) << c.body;
    // at() throws on a missing key, so data must be present and null, not left out.
    EXPECT_TRUE(a.envelope.at("data").is_null());
    EXPECT_FALSE(a.envelope.at("message").get<std::string>().empty());
  }
  // A refused sign-up must not leave an account behind.
  EXPECT_FALSE(server_->PlayerIdForLogin("new-one"));
  EXPECT_FALSE(server_->PlayerIdForLogin("new-two"));
}

TEST_F(AccountTest, QuickAccountGetsLoginButNotATakenOne) {
  SignUp("taken");
  const auto quick = QuickSignUp();
  // QuickSignUp sends gender as the number 2; the profile spells it Female.
  EXPECT_EQ(Get("/people/profile", quick.accessToken).data().at("gender"), "Female");

  // The two passwords agree here, so the taken login is what gets refused.
  const auto refused = Post("/auth/setauthdata",
                            R"({"login":"taken","newPassword":"p1","confirmNewPassword":"p1"})", quick.accessToken);
  EXPECT_EQ(refused.status(), "Error");

  const auto mismatch = Post("/auth/setauthdata",
                             R"({"login":"mine","newPassword":"p1","confirmNewPassword":"p2"})", quick.accessToken);
  EXPECT_EQ(mismatch.status(), "Error");
  EXPECT_FALSE(server_->PlayerIdForLogin("mine"));

  // The same token as in both refusals: they must leave the account still able to take a login.
  const auto ok = Post("/auth/setauthdata",
                       R"({"login":"mine","newPassword":"p1","confirmNewPassword":"p1"})", quick.accessToken);
  EXPECT_EQ(ok.status(), "Success") << ok.body;
  EXPECT_EQ(Post("/auth/signin/", R"({"login":"mine","password":"p1"})").status(), "Success");
}

TEST_F(AccountTest, RefreshRotatesAndRefusesUsedUnknownAndExpiredTokens) {
  const auto s = SignUp("rotor");
  const std::string first = json{{"refreshToken", s.refreshToken}}.dump();

  const auto rotated = Post("/auth/refresh/", first);
  ASSERT_EQ(rotated.status(), "Success");
  const auto next = rotated.data().at("refreshToken").get<std::string>();
  EXPECT_NE(next, s.refreshToken);
  EXPECT_EQ(Get("/people/profile", rotated.data().at("accessToken")).status(), "Success");

  EXPECT_NE(Post("/auth/refresh/", first).status(), "Success") << "a used refresh token works again";
  EXPECT_NE(Post("/auth/refresh/", R"({"refreshToken":"00ff"})").status(), "Success");
  EXPECT_NE(Post("/auth/refresh/", R"({})").status(), "Success");

  // next has not been spent yet, so single use does not explain this refusal; its age of 31 days
  // must.
  server_->AdvanceClock(std::chrono::hours(24 * 31));
  EXPECT_NE(Post("/auth/refresh/", json{{"refreshToken", next}}.dump()).status(), "Success");
}

TEST_F(AccountTest, AccessTokenExpiryIsEnforced) {
  const auto s = SignUp("clocky");
  ASSERT_EQ(Get("/player/coins", s.accessToken).status(), "Success");
  // 3601 seconds is one second past an hour: too late for the access token, while the refresh
  // token below must still work.
  server_->AdvanceClock(std::chrono::seconds(3601));
  const auto late = Get("/player/coins", s.accessToken);
  EXPECT_EQ(late.status(), "Error");
  EXPECT_EQ(late.http, 401);
  // The sign-in refusals above carry null data; here a null would compare unequal to 0 and fail.
  EXPECT_EQ(late.data(), 0) << "an int endpoint must not answer null";
  // The refresh token still buys a new access token.
  const auto fresh = Post("/auth/refresh/", json{{"refreshToken", s.refreshToken}}.dump());
  ASSERT_EQ(fresh.status(), "Success");
  EXPECT_EQ(Get("/player/coins", fresh.data().at("accessToken")).status(), "Success");
}

// The full terms of use the start page links to, for a browser: no api-version header needed.
TEST_F(AccountTest, TheTermsOfUseAreAPageInEveryLanguage) {
  // Uses the bare client because Get would add the api-version header.
  auto c = Client();
  auto r = c.Get("/terms");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->get_header_value("Content-Type"), "text/html; charset=utf-8");
  for (const char* title : {"Условия использования", "Foydalanish shartlari", "Terms of use"})
    EXPECT_NE(r->body.find(title), std::string::npos) << title;
}

TEST_F(AccountTest, HeadersAreChecked) {
  const auto s = SignUp("header");
  auto c = Client();
  // Each row spoils one header and keeps the other valid, so the refusal can be put down to that
  // header.
  struct Case {
    httplib::Headers headers;
    const char* why;
  } cases[] = {
      {{{"Authorization", "Bearer " + s.accessToken}}, "no api-version"},
      {{{"api-version", "2.0"}, {"Authorization", "Bearer " + s.accessToken}}, "wrong api-version"},
      {{{"api-version", "1.0"}}, "no authorization"},
      {{{"api-version", "1.0"}, {"Authorization", "Basic " + s.accessToken}}, "wrong scheme"},
      {{{"api-version", "1.0"}, {"Authorization", "Bearer nope"}}, "unknown token"},
  };
  for (const auto& k : cases) {
    const auto a = From(c.Get("/people/profile", k.headers));
    EXPECT_EQ(a.status(), "Error") << k.why;
    EXPECT_GE(a.http, 400) << k.why;
  }
}

TEST_F(AccountTest, FacebookSignInAndLinking) {
  // Tells the server which Facebook id each token stands for; a token not listed here is refused.
  server_->ConfigureFacebookToken("fb-token-a", "fb-1001");
  server_->ConfigureFacebookToken("fb-token-b", "fb-1002");
  EXPECT_EQ(Post("/auth/signin/facebook/", R"({"accessToken":"not-configured"})").status(), "Error");

  const auto viaFacebook = SessionFrom(Post("/auth/signin/facebook/", R"({"accessToken":"fb-token-a"})"));
  EXPECT_EQ(Get("/people/profile", viaFacebook.accessToken).data().at("facebookId"), "fb-1001");
  // Signing in again reaches the same player.
  EXPECT_EQ(SessionFrom(Post("/auth/signin/facebook/", R"({"accessToken":"fb-token-a"})")).playerId,
            viaFacebook.playerId);

  const auto other = SignUp("linker");
  // fb-1001 already belongs to the player made by the sign-in above, so a second player cannot
  // take it.
  EXPECT_EQ(Post("/people/connect/facebook", R"({"accessToken":"fb-token-a"})", other.accessToken).status(), "Error");
  const auto linked = Post("/people/connect/facebook", R"({"accessToken":"fb-token-b"})", other.accessToken);
  ASSERT_EQ(linked.status(), "Success");
  EXPECT_TRUE(linked.data().contains("accessToken"));
  // The linked id must now lead to linker's player instead of a new one.
  EXPECT_EQ(SessionFrom(Post("/auth/signin/facebook/", R"({"accessToken":"fb-token-b"})")).playerId, other.playerId);
}

TEST_F(AccountTest, PasswordsAndTokensAreNotStoredInTheClear) {
  const auto s = SignUp("hidden", "plain-secret-77");
  server_.reset();  // closes the file
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_.path() / "backend.db").c_str(), &db), SQLITE_OK);
  std::string dump;
  for (const char* sql : {"SELECT password_hash FROM players", "SELECT token_hash FROM access_tokens",
                          "SELECT token_hash FROM refresh_tokens"}) {
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW) dump += reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) + std::string("\n");
    // sqlite3_close refuses to close while a statement is unfinalized.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  EXPECT_EQ(dump.find("plain-secret-77"), std::string::npos);
  EXPECT_EQ(dump.find(s.accessToken), std::string::npos);
  EXPECT_EQ(dump.find(s.refreshToken), std::string::npos);
  // The checks above would also pass on an empty dump; this prefix shows that password rows were
  // really read.
  EXPECT_NE(dump.find("pbkdf2-sha256$"), std::string::npos);
}

TEST_F(AccountTest, AccountsSurviveARestartOnTheSameFile) {
  SignUp("keeper", "kept-pw");
  // Same dir_, so the same dbPath: the new server finds the old one's file.
  StartWith(DefaultOptions(dir_));
  EXPECT_EQ(Post("/auth/signin/", R"({"login":"keeper","password":"kept-pw"})").status(), "Success");
}

}  // namespace
}  // namespace test_backend::testing
