/*
 * Sends requests the backend must refuse and checks the HTTP code, the JSON envelope and that the
 * refused data left no trace. The tests run against the live server of the fixture, so a refusal
 * is judged as a client sees it and then confirmed through server state or a later read. The last
 * test is the reverse case: odd text that must be accepted and kept unchanged.
 */
#include "BackendFixture.h"

namespace test_backend::testing {
namespace {

using BadInputTest = BackendTest;

TEST_F(BadInputTest, MalformedBodiesGetAnEnvelopeAndStoreNothing) {
  // The oversize row is valid JSON of more than 71,680 bytes, so its 413 can come only from the
  // size check, while the small rows fail on content with 400.
  struct Case {
    const char* why;
    std::string body;
    int http;
  } cases[] = {
      {"malformed JSON", R"({"login":"x","password":)", 400},
      {"not an object", R"(["login","password"])", 400},
      {"wrong type", R"({"login":7,"password":"p"})", 400},
      {"missing member", R"({"password":"p"})", 400},
      {"null member", R"({"login":null,"password":"p"})", 400},
      {"oversize body", R"({"login":"big","password":")" + std::string(70 * 1024, 'a') + R"("})", 413},
      {"text number", R"({"login":"y","password":"p","birthYear":"2015"})", 400},
  };
  for (const auto& c : cases) {
    const auto a = Post("/auth/signup", c.body);
    EXPECT_EQ(a.status(), "Error") << c.why;
    EXPECT_EQ(a.http, c.http) << c.why;
    EXPECT_FALSE(a.envelope.at("message").get<std::string>().empty()) << c.why;
  }
  // These are the logins that appear as text in the bad bodies, so a half-processed sign-up would
  // show here.
  for (const char* login : {"x", "big", "y"}) EXPECT_FALSE(server_->PlayerIdForLogin(login)) << login;
}

TEST_F(BadInputTest, UnknownPathsAndVerbsGetAnEnvelope) {
  // The last two paths exist for other verbs; a wrong verb is answered with 404, like an unknown
  // path.
  for (const auto& a : {Get("/nothing/here"), Get("/auth/signin/"), Post("/people/profile", "{}"),
                        Get("/auth/signin")}) {
    EXPECT_EQ(a.http, 404) << a.body;
    EXPECT_EQ(a.status(), "Error");
    EXPECT_TRUE(a.envelope.contains("data"));
  }
}

TEST_F(BadInputTest, OversizeUploadIsCut) {
  auto opts = DefaultOptions(dir_);
  opts.maxUploadBody = 1024;
  // Restarting comes before the sign-up, because the account must exist on the server that has the
  // small limit.
  StartWith(opts);
  const auto s = SignUp("bigphoto");
  // The data starts with the PNG signature, so about 10 KiB against a limit of 1024 bytes is the
  // reason left for refusal.
  httplib::MultipartFormDataItems items{{"file", "\x89PNG\r\n\x1a\n" + std::string(10 * 1024, 'x'), "a.png", "image/png"}};
  auto c = Client();
  const auto a = From(c.Post("/photo/upload", Headers(s.accessToken), items));
  EXPECT_EQ(a.http, 413);
  EXPECT_EQ(Get("/people/profile", s.accessToken).data().at("photoPath"), "");
}

TEST_F(BadInputTest, InjectionLikeTextIsStoredAsPlainText) {
  // The quote and bracket would end a value pasted into an SQL statement; reading the same login
  // back shows it was handled as data.
  const std::string login = "x'); DROP TABLE players; --";
  const auto s = SignUp(login);
  EXPECT_EQ(Get("/people/profile", s.accessToken).data().at("login"), login);
  EXPECT_EQ(Post("/auth/signin/", json{{"login", "' OR '1'='1"}, {"password", "' OR '1'='1"}}.dump()).status(),
            "Error");
}

}  // namespace
}  // namespace test_backend::testing
