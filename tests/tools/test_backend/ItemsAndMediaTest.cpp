/*
 * Covers buying items with coins, paging through the media lists and fetching cover images. The
 * item test sets a balance directly on the server, buys over HTTP and compares the balance after
 * each refusal. The media tests rely on the seeded lists, and follow the addresses found in the
 * views back to the server.
 */
#include <set>

#include "BackendFixture.h"

namespace test_backend::testing {
namespace {

using ItemsTest = BackendTest;
using MediaTest = BackendTest;

TEST_F(ItemsTest, PurchaseDeductsCoinsAndIsRefusedWhenShort) {
  const auto s = SignUp("shopper");
  // The balance lies between the two prices: 100 is too little for item 2 and enough for item 1.
  server_->SetCoins(s.playerId, 100);

  const auto shortOf = Post("/item/buy/2", "{}", s.accessToken);  // price 120
  EXPECT_EQ(shortOf.status(), "Error");
  EXPECT_EQ(server_->Coins(s.playerId), 100);

  const auto bought = Post("/item/buy/1", "{}", s.accessToken);  // price 50
  ASSERT_EQ(bought.status(), "Success") << bought.body;
  // The price travels as a string, not as a number, and the comparison is exact.
  EXPECT_EQ(bought.data(), (json{{"id", 1}, {"name", "Red cap"}, {"price", "50"}}));
  EXPECT_EQ(server_->Coins(s.playerId), 50);

  // The 50 coins left would pay for the cap again, so this refusal must come from already owning
  // it.
  EXPECT_EQ(Post("/item/buy/1", "{}", s.accessToken).status(), "Error") << "bought twice";
  EXPECT_EQ(Post("/item/buy/999", "{}", s.accessToken).status(), "Error");
  EXPECT_EQ(Post("/item/buy/abc", "{}", s.accessToken).status(), "Error");
  // Checked after all three refusals, so that a deduction made before a failed check would show.
  EXPECT_EQ(server_->Coins(s.playerId), 50);

  const auto owned = Get("/item/player/", s.accessToken);
  ASSERT_EQ(owned.status(), "Success");
  EXPECT_EQ(owned.data(), (json::array({{{"id", 1}, {"name", "Red cap"}, {"price", "50"}}})));
}

TEST_F(MediaTest, PagingEdges) {
  // The seed holds 62 films, 3 serials, 5 songs and 4 audiobooks.
  struct Case {
    const char* kind;
    int page, size;
    std::size_t views;
    int count;
  } cases[] = {
      {"film", 1, 25, 25, 62}, {"film", 13, 5, 2, 62}, {"film", 14, 5, 0, 62}, {"film", 1, 1, 1, 62},
      {"serial", 1, 25, 3, 3}, {"song", 2, 4, 1, 5}, {"audiobook", 1, 4, 4, 4}, {"audiobook", 2, 4, 0, 4},
  };
  std::set<std::string> seen;
  for (const auto& c : cases) {
    const auto a = Get("/sng/" + std::string(c.kind) + "?page=" + std::to_string(c.page) +
                       "&pageSize=" + std::to_string(c.size));
    ASSERT_EQ(a.status(), "Success") << a.body;
    EXPECT_EQ(a.data().at("views").size(), c.views) << c.kind << " page " << c.page;
    EXPECT_EQ(a.data().at("count"), c.count) << c.kind;
  }
  // Checks which entries the short last page holds, as the sizes alone would not reveal a wrong
  // offset.
  const auto second = Get("/sng/film?page=13&pageSize=5").data().at("views");
  EXPECT_EQ(second[0].at("id"), "film-61");
  EXPECT_EQ(second[1].at("id"), "film-62");
  // In turn: a page below 1, a size above 100, no page at all, and a number with trailing text.
  for (const char* q : {"?page=0&pageSize=5", "?page=1&pageSize=101", "?pageSize=5", "?page=1&pageSize=5x"}) {
    EXPECT_EQ(Get(std::string("/sng/song") + q).status(), "Error") << q;
  }
}

TEST_F(MediaTest, CoversAreServedAtTheAddressesInTheViews) {
  const auto film = Get("/sng/film?page=1&pageSize=1").data().at("views")[0];
  const std::string cover = film.at("cover");
  ASSERT_TRUE(cover.starts_with(server_->BaseUrl() + "covers/")) << cover;
  auto c = Client();
  auto r = c.Get(cover.substr(server_->BaseUrl().size() - 1));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_TRUE(r->body.starts_with("\x89PNG"));
  // Once %2F is decoded the name points to the parent folder, and it must be answered like a
  // missing cover.
  EXPECT_EQ(c.Get("/covers/..%2Fseed.json")->status, 404);
  EXPECT_EQ(c.Get("/covers/missing.png")->status, 404);
}

}  // namespace
}  // namespace test_backend::testing
