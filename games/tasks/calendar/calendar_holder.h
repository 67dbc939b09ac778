#pragma once
// One month as a calendar sheet on a UI canvas: a row of weekday names over up to six week rows.
// The listed days are left empty and come as loose cards below the sheet, to be dragged back
// into their places (shape-fitting pieces and fields, so placing and completion work as there).
#include <array>
#include <optional>
#include <vector>

#include "core/localization/localized_string.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"

class CalendarHolder : public engine::Behaviour {
  KL_COMPONENT(CalendarHolder, engine::Behaviour)

 public:
  static constexpr int width = 7;
  static constexpr int height = 6;

  engine::Ref<engine::GameObject> CalendarCell;  // a sheet cell; its anchors are the layout origin
  engine::Ref<engine::GameObject> FieldCell;     // an empty place (a TangramField)
  engine::Ref<engine::GameObject> PieceCell;     // a day card (a TangramPiece, disabled)
  engine::Color DayColor = engine::Color::black();
  engine::Color WeekDayColor = engine::Color::black();
  engine::Color WeekendColor{1, 0, 0, 1};
  engine::Color DayColorBack = engine::Color::white();
  engine::Color WeekDayColorBack = engine::Color::white();
  engine::Color LostDayColorBack = engine::Color::white();
  float Xmin = 0, Xmax = 0, Ymin = 0, Ymax = 0;  // per-column and per-row anchor steps
  int startDay = 0;                                // column of the first day, 0 = Monday
  int daysInMonth = 30;
  std::vector<int> Dates;                          // the days made into cards, ascending

  std::array<core::localization::LocalizedString, 7> _weekDayName;
  std::array<std::array<engine::Ref<engine::RectTransform>, width>, height> arrcrt;
  int k = 0;  // cards made so far

  CalendarHolder();
  void Start() override;

  // Row i (0 is the header), column j: the day the place shows, none outside the month.
  std::optional<int> DayAt(int i, int j) const;
  engine::GameObject* CreateCalendarCell(int i, int j);
  engine::GameObject* CreateFieldCell(int i, int j);
  engine::GameObject* CreatePieceCell(int i, int j);

  static void Reflect(engine::Reflector<CalendarHolder>& r);

 private:
  engine::GameObject* Copy(const engine::Ref<engine::GameObject>& original, const char* what);
  void Paint(engine::GameObject* cell, int i, int j, bool withText) const;
  engine::Ref<engine::RectTransform> rt;  // the sheet cell template's rectangle
};
