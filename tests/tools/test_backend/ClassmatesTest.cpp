// A backend run by hand has classmates on its leaderboard and parents asking every new player.
#include <fstream>

#include "tests/tools/test_backend/BackendFixture.h"
#include "tools/test_backend/catalogue/Classmates.h"

namespace test_backend::testing {
namespace {

// Restarts the fixture's server with a classmates file, since the base SetUp has already started
// one without these options.
class ClassmatesTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    options_ = DefaultOptions(dir_);
    options_.classmatesPath = KL_BACKEND_CLASSMATES_FILE;
    StartWith(options_);
  }
  // Kept beyond SetUp so that a test can start the server again on the same settings and data.
  ServerOptions options_;
};

TEST_F(ClassmatesTest, NewPlayersMeetTheTableAndTheirParents) {
  const Classmates shipped = Classmates::Load(KL_BACKEND_CLASSMATES_FILE);
  // With at least twelve classmates a page of ten cannot show them all, so the newcomer's row has
  // to be appended as the eleventh.
  ASSERT_GE(shipped.players.size(), 12u);
  ASSERT_FALSE(shipped.parentRequests.empty());
  Session me = SignUp("newcomer");
  const auto table = Get("/leaderboard/contest/player/?page=1&pageSize=10", me.accessToken);
  ASSERT_EQ(table.data().size(), 11u) << "ten classmates, then the newcomer's own row";
  EXPECT_EQ(table.data()[0].at("score"), shipped.players[0].score);
  EXPECT_EQ(table.data()[10].at("currentPlayer"), true);
  EXPECT_EQ(Get("/relativesrequest", me.accessToken).data().size(), shipped.parentRequests.size());

  // Kept data is not seeded twice.
  StartWith(options_);
  // Signing in instead of signing up also proves that the account outlived the restart.
  me = SessionFrom(Post("/auth/signin/", R"({"login":"newcomer","password":"secret-1"})"));
  const auto again = Get("/leaderboard/contest/player/?page=1&pageSize=100", me.accessToken);
  // The extra one is the newcomer; a second seeding would make the table longer.
  EXPECT_EQ(again.data().size(), shipped.players.size() + 1);
}

TEST_F(ClassmatesTest, ABrokenFileIsRefusedByName) {
  const auto bad = dir_.path() / "classmates.json";
  std::ofstream(bad) << R"({"players": [{"login": 7}]})";
  ServerOptions o = DefaultOptions(dir_);
  // A separate database keeps this server away from the data of the one the fixture is still
  // running.
  o.dbPath = (dir_.path() / "other.db").string();
  o.classmatesPath = bad.string();
  try {
    // The constructor itself must throw. FAIL is reached only when it does not.
    Server s(o);
    FAIL() << "a broken classmates file was accepted";
  } catch (const std::runtime_error& e) {
    // The message has to name the member of the wrong type, so that whoever wrote the file can
    // find the mistake.
    EXPECT_NE(std::string(e.what()).find("login"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace test_backend::testing
