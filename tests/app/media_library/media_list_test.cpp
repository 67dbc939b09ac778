// The paged list: the window of cards around the scroll position, its pages and pictures, the
// last scroll report kept while an update runs, failed pages asked again.
#include "tests/app/media_library/media_fixture.h"

namespace app::media_library::test {
namespace {

TEST_F(MediaFixture, WindowOfFifteenCardsEachSideLoadsItsPagesAndPictures) {
  Serve({{"film", Films(60)}});
  OpenList("Мультфильмы", 60);
  EXPECT_EQ(List()->PageNum, 3);
  struct Case {
    float value;
    int left, right, leftPage, rightPage;
    std::vector<std::pair<int, int>> pictured;  // cumulative: cards keep their pictures
    int filled;
  } cases[] = {
      {0.0f, 0, 15, 1, 1, {{0, 14}}, 25},
      {0.5f, 15, 45, 1, 2, {{0, 44}}, 50},
      {40.0f / 60, 25, 55, 1, 3, {{0, 54}}, 60},  // a window from card 25 still asks for page 1
      {1.0f, 45, 60, 2, 3, {{0, 59}}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    List()->UpdateContent(c.value);
    Settle();
    PumpUntil([&c] { return PicturedRanges() == c.pictured; });
    EXPECT_EQ(List()->leftBorder, c.left);
    EXPECT_EQ(List()->rightBorder, c.right);
    EXPECT_EQ(List()->leftPage, c.leftPage);
    EXPECT_EQ(List()->rightPage, c.rightPage);
    EXPECT_EQ(PicturedRanges(), c.pictured);
    EXPECT_EQ(Filled(), c.filled);
  }
  // Page 2 in the server's order.
  EXPECT_EQ(Card(25)->Id, "f26");
  EXPECT_EQ(Card(49)->Name->text(), "Film 50");
}

TEST_F(MediaFixture, AScrollDuringAnUpdateIsLoadedAfterIt) {
  Serve({{"film", Films(60)}});
  OpenList("Мультфильмы", 60);
  test_backend::Fault slow;
  slow.endpoint = "sng/film";
  slow.delay = std::chrono::milliseconds(150);
  slow.times = 1;
  backend->InjectFault(slow);
  List()->UpdateContent(0.5f);  // page 2 on its way
  ASSERT_TRUE(List()->InLoad);
  List()->UpdateContent(0.7f);
  List()->UpdateContent(1.0f);  // the last report wins
  PumpUntil([] { return Pictured(59); });
  Settle();
  EXPECT_EQ(List()->leftBorder, 45);
  EXPECT_EQ(List()->rightBorder, 60);
  EXPECT_TRUE(Pictured(59)) << "the final position loaded without another report";
  EXPECT_EQ(Filled(), 60);
}

TEST_F(MediaFixture, AFailedPageStopsTheUpdateAndIsAskedAgain) {
  Serve({{"film", Films(60)}});
  OpenList("Мультфильмы", 60);
  test_backend::Fault down;
  down.endpoint = "sng/film";
  down.status = "Error";
  down.times = 1;
  backend->InjectFault(down);
  List()->UpdateContent(1.0f);
  Settle();
  EXPECT_FALSE(Pictured(59)) << "no picture is asked for while a page is missing";
  EXPECT_EQ(Card(59)->Name->text(), "...");
  List()->UpdateContent(1.0f);
  EXPECT_TRUE(PumpUntil([] { return Pictured(59); }));
  EXPECT_EQ(Card(59)->Name->text(), "Film 60");
}

TEST_F(MediaFixture, AnEmptyKindHasNoCardsAndAsksForNothing) {
  Serve({{"film", nlohmann::json::array()}});
  OpenList("Мультфильмы", 0);
  EXPECT_EQ(List()->PageNum, 0);
  EXPECT_EQ(List()->leftPage, 1);
  EXPECT_EQ(List()->rightPage, 1);
  EXPECT_FALSE(core::media_store::sngStoreModels::Films.Views.has_value());
}

TEST_F(MediaFixture, ACardOfAnUnloadedPageOpensNothingAndALoadedOneItsPage) {
  Serve({{"film", Films(60)}});
  OpenList("Мультфильмы", 60);
  Click(Card(40)->gameObject());  // still "..."
  host.Step(2);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<VideoContentController>(), nullptr);
  Click(Card(3)->gameObject());
  ASSERT_TRUE(PumpUntil([] { return engine::GameObject::FindObjectOfType<VideoContentController>() != nullptr; }));
  auto* page = engine::GameObject::FindObjectOfType<VideoContentController>();
  EXPECT_EQ(page->Name->text(), "Film 4");
  EXPECT_FALSE(Card(3)->gameObject()->activeInHierarchy()) << "the list is hidden behind the page";
  // Another card's page replaces it (through the back button's page slot).
  engine::Ref<engine::GameObject> first(page->gameObject());
  List()->Run([] { return List()->LoadSecondGate("f2"); });
  host.Step(2);
  EXPECT_FALSE(first);
  ASSERT_NE(engine::GameObject::FindObjectOfType<VideoContentController>(), nullptr);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<VideoContentController>()->Id, "f2");
  // Back: the list shows again.
  Click(app::launcher::LauncherBackButtonV2::Instance()->gameObject());
  host.Step(2);
  EXPECT_TRUE(Card(3)->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace app::media_library::test
