#pragma once
// The paints of the colour-mixing game: their colours and their names in the interface language.
#include <string>

#include "engine/core/math.h"

namespace games::scene::colour_mixing {

enum class ColorsEnum {
  Red = 0, Yellow = 1, Blue = 2, Green = 3, White = 4, Black = 5, Orange = 6,
  LightBlue = 7, Purple = 8, Pink = 9, DarkBlue = 10, Gray = 11, LightYellow = 12, Burgundy = 13,
};

struct Colors {
  // Any value outside the palette is gray.
  static engine::Color EnumToColor(ColorsEnum value);
  // Russian and Uzbek name the mixed colours; the rest read as not recognised. English has no
  // names: every value reads "Default Color".
  static std::string GetColorName(ColorsEnum value);
};

}  // namespace games::scene::colour_mixing

#include "engine/content/serialize.h"

template <>
struct engine::EnumNames<games::scene::colour_mixing::ColorsEnum> {
  static const std::vector<std::pair<games::scene::colour_mixing::ColorsEnum, const char*>>* Get() {
    using E = games::scene::colour_mixing::ColorsEnum;
    static const std::vector<std::pair<E, const char*>> names = {
        {E::Red, "Red"}, {E::Yellow, "Yellow"}, {E::Blue, "Blue"}, {E::Green, "Green"}, {E::White, "White"},
        {E::Black, "Black"}, {E::Orange, "Orange"}, {E::LightBlue, "LightBlue"}, {E::Purple, "Purple"},
        {E::Pink, "Pink"}, {E::DarkBlue, "DarkBlue"}, {E::Gray, "Gray"}, {E::LightYellow, "LightYellow"},
        {E::Burgundy, "Burgundy"}};
    return &names;
  }
};
