/*
 * Covers editing a profile, uploading its photo and answering parents who ask to be linked.
 * Changes are made over HTTP with a session's token and read back by a separate request, so that a
 * refusal which still altered something would be noticed. Photos are followed from the profile's
 * address to the stored bytes. Link requests are planted directly on the server, then settled
 * through the player's routes.
 */
#include "BackendFixture.h"

namespace test_backend::testing {
namespace {

// The length is passed because the text contains zero bytes, and a plain C string would end at the
// first one.
const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR-fake-rest", 25);

class ProfileTest : public BackendTest {
 protected:
  // The part name can be changed so that a test can send a good image under a name the server does
  // not expect.
  Answer Upload(const std::string& token, const std::string& bytes, const char* part = "file") {
    httplib::MultipartFormDataItems items{{part, bytes, "me.png", "image/png"}};
    auto c = Client();
    return From(c.Post("/photo/upload", Headers(token), items));
  }
};

TEST_F(ProfileTest, ShortProfileAndPhoneFormChangeOnlyWhatTheySend) {
  const auto s = SignUp("editor");
  const auto put = Put("/people/profile",
                       R"({"firstName":"Aziza","lastName":"Karimova","birthYear":2014,"gender":"Female","countryId":5})",
                       s.accessToken);
  ASSERT_EQ(put.status(), "Success") << put.body;
  EXPECT_EQ(put.data().at("firstName"), "Aziza");
  EXPECT_EQ(put.data().at("countryId"), 5);
  // The phone number was not in the body, so it still has its starting value.
  EXPECT_EQ(put.data().at("phoneMobile"), "998");

  const auto phone = Put("/people/profile", R"({"phoneMobile":"998901234567"})", s.accessToken);
  ASSERT_EQ(phone.status(), "Success");
  EXPECT_EQ(phone.data().at("phoneMobile"), "998901234567");
  // The second form sends only the phone number. An update that wrote every field would have
  // emptied the name and year.
  EXPECT_EQ(phone.data().at("firstName"), "Aziza");
  EXPECT_EQ(phone.data().at("birthYear"), 2014);
}

TEST_F(ProfileTest, BadProfileBodiesChangeNothing) {
  const auto s = SignUp("careful");
  // The third body pairs a bad gender with a valid name: the whole body must be refused, not
  // applied up to the error. An empty object is refused as well.
  for (const char* body : {R"({"firstName":5})", R"({"birthYear":"2014"})", R"({"gender":"Dragon","firstName":"X"})",
                           R"({"countryId":null})", R"({})", R"(["firstName"])", R"({"firstName":)"}) {
    const auto a = Put("/people/profile", body, s.accessToken);
    EXPECT_EQ(a.status(), "Error") << body;
    EXPECT_EQ(a.http, 400) << body;
  }
  const auto p = Get("/people/profile", s.accessToken).data();
  // These are the values of a new account, so none of the bodies left a part behind.
  EXPECT_EQ(p.at("firstName"), "");
  EXPECT_EQ(p.at("gender"), "Male");
  EXPECT_EQ(p.at("countryId"), 2);
}

TEST_F(ProfileTest, UploadedPhotoIsServedAtPhotoPath) {
  const auto s = SignUp("smile");
  const auto up = Upload(s.accessToken, kPng);
  ASSERT_EQ(up.status(), "Success") << up.body;
  const std::string path = Get("/people/profile", s.accessToken).data().at("photoPath");
  ASSERT_TRUE(path.starts_with(server_->BaseUrl() + "photos/")) << path;

  auto c = Client();
  // Keeps the base address's last slash as the first character of the request path.
  auto r = c.Get(path.substr(server_->BaseUrl().size() - 1));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, kPng);
  EXPECT_EQ(r->get_header_value("Content-Type"), "image/png");

  // A new photo gets a new address; the old one is gone.
  ASSERT_EQ(Upload(s.accessToken, "\xFF\xD8\xFF\xE0jpeg-bytes").status(), "Success");
  const std::string second = Get("/people/profile", s.accessToken).data().at("photoPath");
  EXPECT_NE(second, path);
  // Requests the first address again, so a server that only changed the profile and kept the old
  // image would fail.
  EXPECT_EQ(c.Get(path.substr(server_->BaseUrl().size() - 1))->status, 404);
}

TEST_F(ProfileTest, UploadRefusals) {
  const auto s = SignUp("noimage");
  // Four separate reasons: content that is no image, a wrong part name, no bytes, and an unknown
  // token.
  EXPECT_EQ(Upload(s.accessToken, "<script>alert(1)</script>").status(), "Error");
  EXPECT_EQ(Upload(s.accessToken, kPng, "picture").status(), "Error");
  EXPECT_EQ(Upload(s.accessToken, "").status(), "Error");
  EXPECT_EQ(Upload("bad-token", kPng).status(), "Error");
  EXPECT_EQ(Get("/people/profile", s.accessToken).data().at("photoPath"), "");
}

TEST_F(ProfileTest, ParentLinkRequestsListConfirmAndCancel) {
  const auto s = SignUp("child");
  const auto other = SignUp("stranger");
  // Seeding returns the id of the request, which the routes below take in their query.
  const int a = server_->SeedParentLinkRequest(s.playerId, "Olim", "Valiev", 777);
  const int b = server_->SeedParentLinkRequest(s.playerId, "Nodira", "Valieva", 778);
  // Belongs to the other player. It must not appear in this player's list, nor be settled with
  // this player's token.
  const int foreign = server_->SeedParentLinkRequest(other.playerId, "X", "Y", 1);

  const auto list = Get("/relativesrequest", s.accessToken);
  ASSERT_EQ(list.status(), "Success");
  ASSERT_EQ(list.data().size(), 2u);
  EXPECT_EQ(list.data()[0], (json{{"id", a}, {"firstName", "Olim"}, {"lastName", "Valiev"}, {"peopleId", 777}}));

  EXPECT_EQ(Post("/relativesrequest/confirm?id=" + std::to_string(a), "{}", s.accessToken).status(), "Success");
  EXPECT_EQ(Post("/relativesrequest/cancel?id=" + std::to_string(b), "{}", s.accessToken).status(), "Success");
  EXPECT_EQ(server_->ParentLinkState(a), "confirmed");
  EXPECT_EQ(server_->ParentLinkState(b), "cancelled");
  // The list holds pending requests only, so it is empty once both are settled.
  EXPECT_TRUE(Get("/relativesrequest", s.accessToken).data().empty());

  // Settled, foreign, unknown and malformed ids are refused.
  for (const std::string& q : {std::to_string(a), std::to_string(foreign), std::string("9999"), std::string("abc"),
                              std::string("")}) {
    EXPECT_EQ(Post("/relativesrequest/confirm?id=" + q, "{}", s.accessToken).status(), "Error") << q;
  }
  // A refusal alone would not prove this: the foreign request must also be unchanged.
  EXPECT_EQ(server_->ParentLinkState(foreign), "pending");
}

}  // namespace
}  // namespace test_backend::testing
