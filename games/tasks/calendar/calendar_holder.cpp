/*
 * Builds the whole sheet in one pass in Start, row by row. DayAt turns a grid position into a day,
 * and k, the index of the next entry in Dates, decides whether that position gets an ordinary cell
 * or an empty place with a loose card. The Create methods copy the templates under this object,
 * and Start then links each card to its place and spreads the cells out by anchors.
 * CreateFieldCell is what moves k on, so the order of the calls matters.
 */
#include "games/tasks/calendar/calendar_holder.h"

#include <string>

#include "core/localization/localized_string.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/tasks/tangram/tangram_field.h"
#include "games/tasks/tangram/tangram_piece.h"

KL_REGISTER(CalendarHolder)

using core::localization::LocalizedString;
using games::tasks::tangram::TangramField;
using games::tasks::tangram::TangramPiece;

// Monday comes first, so the array index equals the column, in step with startDay counting from
// Monday as 0.
CalendarHolder::CalendarHolder()
    : _weekDayName{LocalizedString{0, "Пн", "Du", "Mo"}, LocalizedString{0, "Вт", "Se", "Tu"},
                   LocalizedString{0, "Ср", "Ch", "Wd"}, LocalizedString{0, "Чт", "Pa", "Th"},
                   LocalizedString{0, "Пт", "Ju", "Fr"}, LocalizedString{0, "Сб", "Sh", "Sa"},
                   LocalizedString{0, "Вс", "Ya", "Su"}} {}

std::optional<int> CalendarHolder::DayAt(int i, int j) const {
  if (i < 1 || i >= height || j < 0 || j >= width) return std::nullopt;
  // With startDay 2, row 1 column 2 gives 0 + 2 - 2 + 1 = 1, and row 2 column 0 gives 7 + 0 - 2 +
  // 1 = 6. Row 1 column 1 gives 0, which the next check turns into no day.
  const int day = (i - 1) * width + j - startDay + 1;
  if (day < 1 || day > daysInMonth) return std::nullopt;
  return day;
}

void CalendarHolder::Start() {
  rt = CalendarCell ? CalendarCell->GetComponent<engine::RectTransform>() : nullptr;
  // Checked before anything is copied, so a missing template leaves no half-built sheet.
  if (!rt || !FieldCell || !PieceCell) {
    engine::Log::Error("CalendarHolder: " + gameObject()->name() + " lacks its cell, place or card template");
    return;
  }
  k = 0;
  const int count = static_cast<int>(Dates.size());
  for (int i = 0; i < height; ++i) {
    for (int j = 0; j < width; ++j) {
      // With Dates 4, 9, 6 the days 4 and 9 become cards; 6 has already gone by, so k stays at 2
      // and the remaining days are ordinary cells. A repeated date blocks the ones after it in the
      // same way.
      const std::optional<int> day = DayAt(i, j);
      engine::GameObject* cell = nullptr;
      // A single pass in sheet order: a date out of order or off the sheet stops the cards there.
      if (k < count && day && *day == Dates[static_cast<size_t>(k)]) {
        // The card must be made before the place: its sideways shift uses k, which CreateFieldCell
        // then increases.
        engine::GameObject* card = CreatePieceCell(i, j);
        cell = CreateFieldCell(i, j);
        if (card && cell) {
          // A flat z scale would leave the card's matrix without an inverse.
          card->transform()->setLocalScale({1.2f, 1.2f, 1});
          if (auto* piece = card->GetComponent<TangramPiece>()) {
            piece->requiredField = cell->GetComponent<TangramField>();
            piece->setTransformWhenDrop = cell->transform();
            if (!piece->requiredField) engine::Log::Error("CalendarHolder: the place template has no TangramField");
            piece->setEnabled(true);  // only now, so its set-up finds the place's collider
          } else {
            engine::Log::Error("CalendarHolder: the card template has no TangramPiece");
          }
        }
      } else {
        cell = CreateCalendarCell(i, j);
      }
      auto* r = cell ? cell->GetComponent<engine::RectTransform>() : nullptr;
      if (!r) continue;
      const float fi = static_cast<float>(i), fj = static_cast<float>(j);
      // Each edge moves from the template's anchor by its own step. Equal Xmin and Xmax keep the
      // width, so 0.1 for both puts column 3 at 0.3 to the right; different steps change the width
      // with each column. Rows subtract because y points up.
      r->anchorMin = {rt->anchorMin.x + Xmin * fj, rt->anchorMin.y - Ymin * fi};
      r->anchorMax = {rt->anchorMax.x + Xmax * fj, rt->anchorMax.y - Ymax * fi};
      r->anchoredPosition = {0, 0};
    }
  }
  if (k < count)
    engine::Log::Warning("CalendarHolder: " + std::to_string(count - k) + " of the dates of " + gameObject()->name() +
                         " are out of order or off the sheet and make no card");
}

engine::GameObject* CalendarHolder::Copy(const engine::Ref<engine::GameObject>& original, const char* what) {
  if (!original) {
    engine::Log::Error(std::string("CalendarHolder: no ") + what + " template");
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(original.get(), gameObject(), false);
  // Makes the copy active whatever state the template was in.
  copy->SetActive(true);
  return copy;
}

void CalendarHolder::Paint(engine::GameObject* cell, int i, int j, bool withText) const {
  if (auto* text = cell->GetComponentInChildren<engine::Text>(true)) {
    std::string s;
    if (i == 0) s = core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(_weekDayName[static_cast<size_t>(j)]);
    else if (const auto day = DayAt(i, j)) s = std::to_string(*day);
    // Passing withText as false spares the text only in the header row. Cards come from row 1
    // down, so they still get their number, while cells outside the month get an empty string.
    if (withText || i != 0) text->setText(s);
    // Columns 5 and 6 are tested first, so the weekend names in the header take the weekend colour
    // too.
    text->color = j >= 5 ? WeekendColor : (i == 0 ? DayColor : WeekDayColor);
  }
  if (auto* back = cell->GetComponent<engine::Image>()) back->color = i == 0 ? DayColorBack : WeekDayColorBack;
}

engine::GameObject* CalendarHolder::CreateCalendarCell(int i, int j) {
  engine::GameObject* cell = Copy(CalendarCell, "sheet cell");
  if (!cell) return nullptr;
  Paint(cell, i, j, true);
  arrcrt[static_cast<size_t>(i)][static_cast<size_t>(j)] = cell->GetComponent<engine::RectTransform>();
  return cell;
}

engine::GameObject* CalendarHolder::CreateFieldCell(int i, int j) {
  engine::GameObject* cell = Copy(FieldCell, "place");
  // Moves on even when the copy fails, so the date counts as used and the next one can still
  // match.
  ++k;
  if (!cell) return nullptr;
  arrcrt[static_cast<size_t>(i)][static_cast<size_t>(j)] = cell->GetComponent<engine::RectTransform>();
  return cell;
}

engine::GameObject* CalendarHolder::CreatePieceCell(int i, int j) {
  engine::GameObject* card = Copy(PieceCell, "card");
  if (!card) return nullptr;
  if (auto* r = card->GetComponent<engine::RectTransform>()) {
    // One random offset serves both anchors and both axes, so it moves the card without changing
    // its width.
    const float jitter = engine::Random::Range(-0.1f, 0.1f);
    // Cards line up to the right in steps of a quarter of the parent's width: the third card, with
    // k at 2, is shifted by 0.5.
    const float shift = 0.25f * static_cast<float>(k);
    // Both y anchors get the same value, around -0.2, which is below the parent's bottom edge.
    r->anchorMin = {jitter + r->anchorMin.x + shift, jitter - 0.2f};
    r->anchorMax = {jitter + r->anchorMax.x + shift, jitter - 0.2f};
    r->anchoredPosition = {0, 0};
  }
  Paint(card, i, j, false);
  return card;
}

void CalendarHolder::Reflect(engine::Reflector<CalendarHolder>& r) {
  r.Field("CalendarCell", &CalendarHolder::CalendarCell);
  r.Field("FieldCell", &CalendarHolder::FieldCell);
  r.Field("PieceCell", &CalendarHolder::PieceCell);
  r.Field("DayColor", &CalendarHolder::DayColor);
  r.Field("WeekDayColor", &CalendarHolder::WeekDayColor);
  r.Field("WeekendColor", &CalendarHolder::WeekendColor);
  r.Field("DayColorBack", &CalendarHolder::DayColorBack);
  r.Field("WeekDayColorBack", &CalendarHolder::WeekDayColorBack);
  r.Field("LostDayColorBack", &CalendarHolder::LostDayColorBack);
  r.Field("Xmin", &CalendarHolder::Xmin);
  r.Field("Xmax", &CalendarHolder::Xmax);
  r.Field("Ymin", &CalendarHolder::Ymin);
  r.Field("Ymax", &CalendarHolder::Ymax);
  r.Field("startDay", &CalendarHolder::startDay);
  r.Field("daysInMonth", &CalendarHolder::daysInMonth);
  r.Field("Dates", &CalendarHolder::Dates);
}
