/*
 * Gives each paint its one fixed colour, and the mixed paints a name in the current language. The
 * bowl looks up mixtures and judges answers by comparing these colours, so both sides must take
 * them from here.
 */
#include "games/scene/colour_mixing/colors.h"

#include "core/localization/localization.h"

namespace games::scene::colour_mixing {

// The colours must stay distinct, as a paint is recognised by its colour alone. Black differs from
// the empty tip's transparent black in alpha only.
engine::Color Colors::EnumToColor(ColorsEnum value) {
  switch (value) {
    case ColorsEnum::Red: return {0.8773585f, 0.07863116f, 0.07863116f, 1};
    case ColorsEnum::Yellow: return {1, 0.8833333f, 0, 1};
    case ColorsEnum::Blue: return {0, 0.2784314f, 0.6705883f, 1};
    case ColorsEnum::Green: return {0.04107335f, 0.6698113f, 0.04107335f, 1};
    case ColorsEnum::White: return {1, 1, 1, 1};
    case ColorsEnum::Black: return {0, 0, 0, 1};
    case ColorsEnum::Orange: return {1, 0.446f, 0, 1};
    case ColorsEnum::LightBlue: return {0, 0.7686275f, 0.9176471f, 1};
    case ColorsEnum::Purple: return {0.4716981f, 0.1045746f, 0.3040981f, 1};
    case ColorsEnum::Pink: return {0.93f, 0.315f, 0.58f, 1};
    case ColorsEnum::DarkBlue: return {0, 0.098f, 0.343f, 1};
    case ColorsEnum::Gray: return {0.5f, 0.5f, 0.5f, 1};
    case ColorsEnum::LightYellow: return {1, 0.9647059f, 0.5f, 1};
    case ColorsEnum::Burgundy: return {0.5f, 0, 0, 1};
  }
  // Reached by a number cast to the enum from outside 0 to 13.
  return {0.5f, 0.5f, 0.5f, 1};
}

std::string Colors::GetColorName(ColorsEnum value) {
  using core::localization::Locale;
  const Locale locale = core::localization::Localization::Instance().currentLocale;
  struct Name {
    ColorsEnum value;
    const char* ru;
    const char* uz;
  };
  // These nine are the results of the mixing table; the five paints it starts from have no row.
  static const Name names[] = {
      {ColorsEnum::Green, "Зеленый", "Yashil"},
      {ColorsEnum::Orange, "Оранжевый", "To'q sariq"},
      {ColorsEnum::LightBlue, "Голубой", "Moviy"},
      {ColorsEnum::Purple, "Фиолетовый", "Binafsha rang"},
      {ColorsEnum::Pink, "Розовый", "Pushti"},
      {ColorsEnum::DarkBlue, "Темно Синий", "Quyuq Ko'k"},
      {ColorsEnum::Gray, "Серый", "Kulrang"},
      {ColorsEnum::LightYellow, "Светло Желтый", "Ochiq Sariq"},
      {ColorsEnum::Burgundy, "Бордовый", "Bordo"},
  };
  // Tested before the search, so that below anything not Russian can be taken as Uzbek.
  if (locale != Locale::Ru && locale != Locale::Uz) return "Default Color";
  for (const Name& n : names)
    if (n.value == value) return locale == Locale::Ru ? n.ru : n.uz;
  // The quotation marks are part of the returned text.
  return locale == Locale::Ru ? "\"Цвет не опознан.\"" : "\"Rang aniqlanmagan\"";
}

}  // namespace games::scene::colour_mixing
