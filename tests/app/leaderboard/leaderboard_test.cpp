// The leaderboard panel and badge against the local backend's contest table.
#include <gtest/gtest.h>

#include "app/leaderboard/leaderboard_entry_view.h"
#include "app/leaderboard/leaderboard_icon.h"
#include "app/leaderboard/leaderboard_panel.h"
#include "app/leaderboard/statistics_list.h"
#include "core/localization/localization.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/app_session.h"
#include "tests/support/app_test_support.h"
#include "tools/test_backend/server/Server.h"

namespace app::leaderboard {
namespace {

using core::localization::Locale;
using core::localization::Localization;
using engine::GameObject;

// The colour of a row that is not the player's. It has to differ from PlayerColor, because Mine
// finds the player's row by colour alone.
const engine::Color kRowColor{0.9f, 0.9f, 1, 1};

// Makes a named object and hangs it under the parent; with a null parent it stays without one.
GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* g = GameObject::Create(name);
  if (parent) g->transform()->SetParent(parent->transform());
  return g;
}

// Gives each test its own app data, client state and backend. The usual order is Players, then the
// locale, then MakePanel, because waking the panel starts its fetch at once, and then Fill to wait
// for the reply. Shown and Mine read the result from the rows.
class Leaderboard : public ::testing::Test {
 protected:
  void SetUp() override {
    appData_.emplace("leaderboard");
    kl::test::ResetClientState();
    backend = kl::test::StartBackend();
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the server goes first, the temporary app data last.
    backend.reset();
    kl::test::ClearClientState();
    appData_.reset();
  }
  // `others` players around the signed-in one: registered before it, or after it.
  void Players(int before, int after) {
    // Nobody has scored, so the order of registration decides the places. Players(3, 0) puts the
    // signed-in player fourth, and Players(0, 11) puts it first of twelve.
    for (int i = 0; i < before; ++i) ASSERT_TRUE(kl::test::RegisterPlayer(host, "before" + std::to_string(i)));
    auto me = kl::test::RegisterPlayer(host, "me");
    ASSERT_TRUE(me);
    for (int i = 0; i < after; ++i) ASSERT_TRUE(kl::test::RegisterPlayer(host, "after" + std::to_string(i)));
    kl::test::SignInWith(*me);
  }
  // A panel of eleven rows (ten places and the appended one) and one delimiter.
  LeaderboardPanel* MakePanel() {
    GameObject* g = GameObject::Create("Leaderboard");
    // Kept inactive while the rows, labels and delimiter are put in place, so that the panel does
    // not wake and fetch with half of them there.
    g->SetActive(false);
    for (int i = 0; i < 11; ++i) {
      GameObject* row = Child(g, "Row " + std::to_string(i + 1));
      // Set before the panel wakes: this is the colour a row must return to once it stops being
      // the player's.
      row->AddComponent<engine::Image>()->color = kRowColor;
      auto* v = row->AddComponent<LeaderboardEntryView>();
      v->playerPositionLabel = Child(row, "Place")->AddComponent<engine::Text>();
      v->playerIdLabel = Child(row, "Id")->AddComponent<engine::Text>();
      v->playerScoreLabel = Child(row, "Score")->AddComponent<engine::Text>();
      v->playerSpentTimeLabel = Child(row, "Time")->AddComponent<engine::Text>();
    }
    delimiter = Child(g, "Delimiter");
    // The delimiter is handed to the panel below, but the rows are not. The panel's own
    // leaderboardEntryViews must hold them in the order they were created here, since the tests
    // address them by index, 10 being the appended row.
    auto* panel = g->AddComponent<LeaderboardPanel>();
    panel->leaderboardEntryDelimiters.emplace_back(delimiter);
    g->SetActive(true);  // wakes, and the first fetch starts
    return panel;
  }
  // Waits until the panel has no routine running and returns false if that does not happen in
  // time. A hidden panel is switched on first, which starts a new fetch; one that is already
  // active is just waited for.
  bool Fill(LeaderboardPanel* panel) {
    if (!panel->gameObject()->activeSelf()) panel->gameObject()->SetActive(true);
    return kl::test::PumpUntil(host, [panel] { return panel->RunningRoutineCount() == 0; });
  }
  // The visible rows in panel order. Empty entries and hidden rows are left out, so the size is
  // the number of places on screen.
  static std::vector<LeaderboardEntryView*> Shown(LeaderboardPanel* panel) {
    std::vector<LeaderboardEntryView*> out;
    for (const auto& v : panel->leaderboardEntryViews)
      if (v && v->gameObject()->activeSelf()) out.push_back(v.get());
    return out;
  }
  // Gives the first visible row in the player's colour, or null when no row is marked.
  static LeaderboardEntryView* Mine(LeaderboardPanel* panel) {
    for (auto* v : Shown(panel))
      if (v->GetComponent<engine::Image>()->color == LeaderboardEntryView::PlayerColor) return v;
    return nullptr;
  }

  engine::HeadlessHost host;
  std::unique_ptr<test_backend::Server> backend;
  GameObject* delimiter = nullptr;

 private:
  std::optional<kl::test::TempAppData> appData_;
};

TEST_F(Leaderboard, PlayerOnTheFirstPageOfTen) {
  // Twelve players in all. The page takes ten, and since the player is among them the eleventh row
  // and the delimiter stay hidden.
  Players(0, 11);
  Localization::Instance().currentLocale = Locale::En;
  LeaderboardPanel* panel = MakePanel();
  // The host has not been pumped yet, so this is the state between waking and the reply.
  EXPECT_TRUE(Shown(panel).empty()) << "rows hidden until filled";
  EXPECT_FALSE(delimiter->activeSelf());
  ASSERT_TRUE(Fill(panel));
  ASSERT_EQ(Shown(panel).size(), 10u);
  EXPECT_FALSE(delimiter->activeSelf());
  LeaderboardEntryView* mine = Mine(panel);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine, panel->leaderboardEntryViews[0].get()) << "the first registered leads a table of zeros";
  EXPECT_EQ(mine->playerIdLabel->text(), "Player");
  EXPECT_EQ(mine->playerPositionLabel->text(), "1");
  EXPECT_FALSE(mine->playerSpentTimeLabel->gameObject()->activeSelf());
  EXPECT_NE(panel->leaderboardEntryViews[1]->playerIdLabel->text(), "Player");
}

TEST_F(Leaderboard, PlayerOffThePageIsAppendedBehindTheDelimitersThenAShortReplyHidesTheRest) {
  // Eleven players are ahead, so the page holds places 1 to 10 and the player's row is added as
  // the eleventh. Its label has to read 12, the real place, and not 11, the position of the row on
  // the panel.
  Players(11, 0);
  Localization::Instance().currentLocale = Locale::Uz;
  LeaderboardPanel* panel = MakePanel();
  ASSERT_TRUE(Fill(panel));
  ASSERT_EQ(Shown(panel).size(), 11u);
  EXPECT_TRUE(delimiter->activeSelf());
  LeaderboardEntryView* mine = Mine(panel);
  ASSERT_EQ(mine, panel->leaderboardEntryViews[10].get());
  EXPECT_EQ(mine->playerIdLabel->text(), "O'yinchi");
  EXPECT_EQ(mine->playerPositionLabel->text(), "12");

  // The same rows reused for another table: only three players are left in it.
  backend.reset();
  // The new server starts with an empty table, so the twelve earlier players are gone and
  // Players(2, 0) leaves three, with the player in third place.
  backend = kl::test::StartBackend();
  Players(2, 0);
  Localization::Instance().currentLocale = Locale::Ru;
  // Hiding the panel is what makes Fill fetch again. Left active, it would have no routine
  // running, and Fill would return at once with the old twelve-player table still on the rows.
  panel->gameObject()->SetActive(false);
  ASSERT_TRUE(Fill(panel));
  ASSERT_EQ(Shown(panel).size(), 3u) << "rows beyond the reply are hidden, not left stale";
  EXPECT_FALSE(delimiter->activeSelf());
  EXPECT_EQ(Mine(panel), panel->leaderboardEntryViews[2].get());
  EXPECT_EQ(panel->leaderboardEntryViews[2]->playerIdLabel->text(), "Игрок");
  EXPECT_EQ(panel->leaderboardEntryViews[0]->GetComponent<engine::Image>()->color, kRowColor);
}

TEST_F(Leaderboard, ARowThatWasThePlayersGetsItsColourBack) {
  // The rows are filled by hand here, so no players are registered and the reply is not waited
  // for.
  LeaderboardPanel* panel = MakePanel();
  LeaderboardEntryView* row = panel->leaderboardEntryViews[0].get();
  // Judging by the checks below, the second value is the id shown, the fourth is the score, and
  // the last flag marks the player's own entry.
  core::rest::LeaderboardData mine{1, 100001, 30, 5, 1, true};
  core::rest::LeaderboardData other{2, 100002, 40, 3, 2, false};
  row->InitView(mine);
  EXPECT_EQ(row->GetComponent<engine::Image>()->color, LeaderboardEntryView::PlayerColor);
  row->InitView(other);
  EXPECT_EQ(row->GetComponent<engine::Image>()->color, kRowColor);
  EXPECT_EQ(row->playerIdLabel->text(), "100002");
  EXPECT_EQ(row->playerScoreLabel->text(), "3");
}

TEST_F(Leaderboard, IconShowsThePlayersPlaceAndKeepsItWithoutAReply) {
  Players(3, 0);
  GameObject* g = GameObject::Create("Leaderboard Icon");
  g->SetActive(false);
  auto* icon = g->AddComponent<LeaderboardIcon>();
  icon->text = Child(g, "Place")->AddComponent<engine::Text>();
  // The dash marks "no reply yet": the wait below ends as soon as the icon writes something else
  // over it.
  icon->text->setText("-");
  g->SetActive(true);
  ASSERT_TRUE(kl::test::PumpUntil(host, [icon] { return icon->text->text() != "-"; }));
  EXPECT_EQ(icon->text->text(), "4");

  backend.reset();  // no reply: the place stays
  // With the server gone the update still has to run to its end, and the 4 from the earlier reply
  // must survive it.
  auto t = icon->UpdateLeaderboard();
  kl::test::PumpUntilDone(host, t);
  EXPECT_EQ(icon->text->text(), "4");
}

// With no reply the badge is not an empty square: it shows once a place is known.
TEST_F(Leaderboard, IconBadgeStaysHiddenUntilAPlaceIsKnown) {
  Players(3, 0);
  GameObject* g = GameObject::Create("Leaderboard Button");
  g->SetActive(false);
  auto* icon = g->AddComponent<LeaderboardIcon>();
  GameObject* badge = Child(g, "Place");
  badge->AddComponent<engine::Image>()->color = engine::Color{1, 0.31f, 0.37f, 1};
  icon->text = Child(badge, "Text")->AddComponent<engine::Text>();
  // The fault is set to strike once, so the icon's first request gets a 503 and the next one is
  // answered normally. It is injected before the object wakes, because waking sends that first
  // request.
  test_backend::Fault f;
  f.endpoint = "leaderboard/contest/player";
  f.httpStatus = 503;
  f.times = 1;
  backend->InjectFault(f);
  g->SetActive(true);
  // These steps let the request get under way. Without them the active count could still be zero,
  // and the wait below would end before anything had been sent.
  host.Step(30);
  // The faulted reply goes to the icon's first request, not to the update below.
  ASSERT_TRUE(kl::test::PumpUntil(host, [] { return engine::HttpClient::Shared().ActiveCount() == 0; }));
  // The badge is hidden by switching off its image and text components, so the check is on enabled
  // and not on the object's active state.
  EXPECT_FALSE(badge->GetComponent<engine::Image>()->enabled()) << "an empty badge is shown";
  EXPECT_FALSE(icon->text->enabled());
  auto t = icon->UpdateLeaderboard();
  kl::test::PumpUntilDone(host, t);
  EXPECT_TRUE(badge->GetComponent<engine::Image>()->enabled());
  EXPECT_TRUE(icon->text->enabled());
  EXPECT_EQ(icon->text->text(), "4");
}

TEST(StatisticsListText, OneElementPerLine) {
  // An empty list stays on one line, while a filled one puts its brackets on lines of their own.
  // The comma leads the second element's line and does not end the first one's, so the text reads
  // "[", element, ",element", "]".
  EXPECT_EQ(StatisticsList({}).GetJsonString(), "[]\n");
  core::rest::StatisticData a;
  a.playerId = 1;
  a.exerciseId = 7;
  a.createdDate = "2026-01-02T03:04:05";
  a.spentTime = 30;
  a.score = 2;
  a.isRight = true;
  // A copy that differs in the exercise id alone, so the two expected lines differ in that one
  // number.
  core::rest::StatisticData b = a;
  b.exerciseId = 8;
  const std::string one = R"({"playerId":1,"exerciseId":7,"createdDate":"2026-01-02T03:04:05","spentTime":30,"score":2,"isRight":true})";
  const std::string two = R"({"playerId":1,"exerciseId":8,"createdDate":"2026-01-02T03:04:05","spentTime":30,"score":2,"isRight":true})";
  EXPECT_EQ(StatisticsList({a, b}).GetJsonString(), "[\n" + one + "\n," + two + "\n]\n");
}

}  // namespace
}  // namespace app::leaderboard
