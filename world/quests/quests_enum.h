#pragma once
// The quest kinds and the quest givers; their numbers make up quest ids.
#include <string>

#include "engine/content/serialize.h"

namespace world::quests {

struct QuestsEnum {
  enum class Type : int { main = 0, daily = 1, weekly = 2, monthly = 3, annual = 4, story = 5 };
  enum class Characters : int {
    babulya = 0,
    povar = 1,
    ogorodnica = 2,
    fermer = 3,
    lesnik = 4,
    morojenshik = 5,
    mehanik = 6,
    hudojnik = 7,
    arheolog = 8
  };
  static std::string Name(Characters c);
};

}  // namespace world::quests

namespace engine {
template <>
struct EnumNames<world::quests::QuestsEnum::Type> {
  static const std::vector<std::pair<world::quests::QuestsEnum::Type, const char*>>* Get();
};
template <>
struct EnumNames<world::quests::QuestsEnum::Characters> {
  static const std::vector<std::pair<world::quests::QuestsEnum::Characters, const char*>>* Get();
};
}  // namespace engine
