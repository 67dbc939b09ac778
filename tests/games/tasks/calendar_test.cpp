// The calendar puzzle on the lesson's own template: the sheet laid out from its month, the
// listed days turned into cards in one pass, colours by row and weekend, and the cards played
// into their places with scripted drags through the shape-fitting rules.
#include <cmath>
#include <set>

#include "core/localization/localization.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/tasks/calendar/calendar_holder.h"
#include "games/tasks/calendar/month_text_adder.h"
#include "games/tasks/tangram/tangram_piece.h"
#include "games/tasks/tangram/task_tangram.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using games::tasks::tangram::TangramPiece;
using games::tasks::tangram::TaskTangram;

// Scene made from the lesson's template rather than in code. `sheet` is the calendar that Cards
// and Cell read, so a test that moves on to another level must point it at that level's calendar
// first.
class Calendar : public TaskFixture {
 protected:
  void SetUp() override {
    TaskFixture::SetUp();
    // The weekday and month names the tests compare are the Russian ones.
    core::localization::Localization::Instance().currentLocale = core::localization::Locale::Ru;
  }
  // The lesson's template, its first sheet set up by `edit` before anything wakes.
  void Build(const std::function<void(CalendarHolder*)>& edit = nullptr) {
    auto* tmpl = engine::Resources::Load<engine::GameObject>("Tasks/Calendar/Calendar Task");
    ASSERT_NE(tmpl, nullptr);
    root = engine::Instantiate(tmpl);
    task = root->GetComponent<TaskTangram>();
    ASSERT_NE(task, nullptr);
    task->fadeGame = true;
    // Inactive children are searched too, because nothing has been switched on yet.
    sheet = root->GetComponentsInChildren<CalendarHolder>(true).front();
    if (edit) edit(sheet);
    root->SetActive(true);
    Seconds(1.1);
  }
  // The search includes inactive pieces and then drops those that are disabled or switched off,
  // leaving the days that really became cards.
  std::vector<TangramPiece*> Cards() const {
    std::vector<TangramPiece*> out;
    for (TangramPiece* p : sheet->gameObject()->GetComponentsInChildren<TangramPiece>(true))
      if (p->enabled() && p->gameObject()->activeSelf()) out.push_back(p);
    return out;
  }
  // The placeholder keeps a missing text component apart from an empty text, which is what a cell
  // without a day shows.
  static std::string TextOf(const engine::GameObject* g) {
    auto* t = g->GetComponentInChildren<engine::Text>(true);
    return t ? t->text() : "(no text)";
  }
  static engine::RectTransform* Rect(const engine::GameObject* g) { return dynamic_cast<engine::RectTransform*>(g->transform()); }
  // Row 0 is the header with the weekday names and the weeks start at row 1. Columns run from
  // Monday at 0 to Sunday at 6.
  engine::GameObject* Cell(int i, int j) const { return sheet->arrcrt[static_cast<size_t>(i)][static_cast<size_t>(j)]->gameObject(); }

  engine::GameObject* root = nullptr;
  TaskTangram* task = nullptr;
  CalendarHolder* sheet = nullptr;
};

TEST_F(Calendar, ThePlaceOfADayFollowsTheFirstColumnAndTheMonthLength) {
  // DayAt needs just the two month fields, so a bare holder outside any scene is enough. The table
  // follows (i - 1) * 7 + j - startDay + 1: row 2, column 0 gives 7 + 0 - 2 + 1 = 6. Row 1, column
  // 1 gives 0 and row 5, column 4 gives 31, both outside the month and so empty.
  CalendarHolder h;
  h.startDay = 2;
  h.daysInMonth = 30;
  struct Case {
    int i, j;
    std::optional<int> day;
  } cases[] = {{1, 2, 1}, {5, 3, 30}, {1, 1, std::nullopt}, {0, 3, std::nullopt}, {5, 4, std::nullopt}, {2, 0, 6}, {6, 0, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(h.DayAt(c.i, c.j), c.day) << c.i << "," << c.j;
}

TEST_F(Calendar, ListedDatesBecomeCardsInOnePassInSheetOrder) {
  struct Case {
    int startDay, days;
    std::vector<int> dates;
    std::set<std::string> cards;
  } cases[] = {
      {2, 30, {5, 12, 18}, {"5", "12", "18"}},
      {2, 30, {12, 5, 18}, {"12"}},         // a date after a later one stops the cards there
      {6, 31, {30, 31}, {}},                // day 30 falls beyond the sixth row
      {0, 28, {1, 28, 40}, {"1", "28"}},    // no place holds day 40
  };
  // The days are walked in ascending order while k points at the next listed date. For {12, 5, 18}
  // day 5 goes by while 12 is awaited; after 12 the walk waits for 5, which never comes again, so
  // 18 gets no card. With startDay 6, day 30 would need row index 6, and the sheet ends at 5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startDay);
    Build([&c](CalendarHolder* h) {
      h->startDay = c.startDay;
      h->daysInMonth = c.days;
      h->Dates = c.dates;
    });
    std::set<std::string> days;
    for (TangramPiece* p : Cards()) days.insert(TextOf(p->gameObject()));
    EXPECT_EQ(days, c.cards);
    // k moves on once per card made, so it ends as their number; for {1, 28, 40} it stops at 2.
    EXPECT_EQ(sheet->k, static_cast<int>(c.cards.size()));
    engine::Destroy(root);
    host.Step();
  }
}

TEST_F(Calendar, TheSheetIsLaidOutAndColouredAndTheCardsLieInAJitteredRow) {
  Build();  // September: the first on a Wednesday, 30 days, cards for 9, 18 and 23
  EXPECT_EQ(TextOf(Cell(0, 0)), "Пн");
  EXPECT_EQ(TextOf(Cell(0, 5)), "Сб");
  EXPECT_EQ(TextOf(Cell(1, 2)), "1");
  EXPECT_EQ(TextOf(Cell(5, 3)), "30");
  EXPECT_EQ(TextOf(Cell(1, 1)), "");
  auto colour = [](engine::GameObject* g) {
    auto* t = g->GetComponentInChildren<engine::Text>(true);
    return t ? t->color : engine::Color::clear();
  };
  for (int j : {5, 6}) {
    EXPECT_EQ(colour(Cell(0, j)), sheet->WeekendColor) << "the header's weekend too";
    EXPECT_EQ(colour(Cell(4, j)), sheet->WeekendColor);
  }
  EXPECT_EQ(colour(Cell(0, 0)), sheet->DayColor);
  EXPECT_EQ(colour(Cell(1, 2)), sheet->WeekDayColor);
  EXPECT_EQ(Cell(0, 3)->GetComponent<engine::Image>()->color, sheet->DayColorBack);
  EXPECT_EQ(Cell(2, 4)->GetComponent<engine::Image>()->color, sheet->WeekDayColorBack);
  // Grid places step by the anchor steps from the template's own anchors.
  const auto* origin = Rect(sheet->CalendarCell.get());
  // Columns move the anchors right and rows move them down, hence plus 4 steps for column 4 and
  // minus 3 steps for row 3.
  EXPECT_NEAR(Rect(Cell(3, 4))->anchorMin.x, origin->anchorMin.x + 4 * sheet->Xmin, 1e-5f);
  EXPECT_NEAR(Rect(Cell(3, 4))->anchorMax.y, origin->anchorMax.y - 3 * sheet->Ymax, 1e-5f);
  EXPECT_TRUE(Cell(2, 3)->GetComponent<games::tasks::tangram::TangramField>()) << "day 9 is an empty place";

  const auto cards = Cards();
  ASSERT_EQ(cards.size(), 3u);
  const auto* own = Rect(sheet->PieceCell.get());
  for (size_t k = 0; k < cards.size(); ++k) {
    const auto* r = Rect(cards[k]->gameObject());
    // Taking away the template's own anchor and 0.25 for each card before this one leaves the
    // random part alone. It may reach 0.1 either way, and the check below finds the same amount in
    // the vertical anchor.
    const float jitter = r->anchorMin.x - own->anchorMin.x - 0.25f * static_cast<float>(k);
    EXPECT_LE(std::fabs(jitter), 0.1f + 1e-5f) << k;
    EXPECT_NEAR(r->anchorMin.y, jitter - 0.2f, 1e-5f) << "the same jitter down";
    // Both horizontal anchors must shift together, otherwise the jitter would change the card's
    // width.
    EXPECT_NEAR(r->anchorMax.x - r->anchorMin.x, own->anchorMax.x - own->anchorMin.x, 1e-5f);
    EXPECT_NEAR(cards[k]->transform()->localScale().x, 1.2f, 1e-5f);
    EXPECT_EQ(cards[k]->setTransformWhenDrop.get(), cards[k]->requiredField->transform());
  }
}

TEST_F(Calendar, CardsDraggedToTheirPlacesSolveBothMonthsAndTheLessonIsPosted) {
  SignIn("calendar_kid");
  Build();
  for (int level = 0; level < 2; ++level) {
    SCOPED_TRACE(level);
    // Build left `sheet` on the first month, so it is fetched again from the level now open; Cards
    // would otherwise return the solved month's pieces.
    sheet = task->ActiveLevel()->gameObject()->GetComponentInChildren<CalendarHolder>();
    ASSERT_NE(sheet, nullptr);
    host.Step();
    engine::GameObject* month = sheet->gameObject()->FindChild("Month");
    ASSERT_NE(month, nullptr);
    ASSERT_EQ(month->childCount(), 1) << "the month's name is added once, when its level starts";
    EXPECT_EQ(TextOf(month), level == 0 ? "Сентябрь" : "Октябрь");
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 3u);
    // Onto another day's place: back to the row below the sheet.
    const engine::Vector3 home = cards[0]->home();
    // The place belongs to cards[1], so cards[0] must be refused even though it is dropped right
    // on it.
    DragWorld(cards[0]->transform()->position(), cards[1]->requiredField->transform()->position());
    Seconds(0.6);
    EXPECT_FALSE(cards[0]->IsPaired);
    EXPECT_NEAR(cards[0]->transform()->position().y, home.y, 1e-3f);
    for (TangramPiece* card : cards) {
      // The drop is slightly off centre on purpose: the card has to be accepted and then pulled
      // exactly onto its place.
      DragWorld(card->transform()->position(), card->requiredField->transform()->position() + engine::Vector3(0.2f, -0.1f, 0));
      Seconds(0.6);
      EXPECT_TRUE(card->IsPaired) << TextOf(card->gameObject());
      EXPECT_NEAR(card->transform()->position().x, card->requiredField->transform()->position().x, 1e-3f);
    }
    EXPECT_EQ(LessonStatistic::Score, level + 1) << "the cards built after the level opened count";
    // Gives the next month time to open before the loop looks up its calendar.
    Seconds(1.6);
  }
  Seconds(1.5);
  EXPECT_TRUE(task->CheckTaskComplete());
  const auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  // Both months go into a single post, with a point for each.
  EXPECT_EQ(rows[0].score, 2);
}

TEST_F(Calendar, TheMonthNameIsACopyOfItsTemplateUnderTheAdder) {
  engine::GameObject* name = Make("Month Name", nullptr, {3, 3, 0}, false);
  engine::GameObject* plaque = Make("Plaque", nullptr, {1, 2, 0});
  auto* adder = plaque->AddComponent<MonthTextAdder>();
  adder->AddMonthText();  // no template: logged, nothing added
  EXPECT_EQ(plaque->childCount(), 0);
  adder->tmp = name->transform();
  adder->AddMonthText();
  ASSERT_EQ(plaque->childCount(), 1);
  // The template stands at (3, 3, 0) and the plaque at (1, 2, 0). The copy sits on the plaque's
  // own origin, so the template's offset is not carried over.
  EXPECT_EQ(plaque->GetChild(0)->transform()->localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(plaque->GetChild(0)->name(), "Month Name");
}

}  // namespace
}  // namespace tasks_test
