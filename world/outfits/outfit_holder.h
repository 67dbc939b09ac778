#pragma once
// The worn outfit: one preset id per slot in the app's preferences, kept with the id of the
// player they belong to, so another player on the device starts from the defaults.
#include <array>

#include "engine/content/serialize.h"

namespace world::outfits {

enum class OutfitType : int { Hat = 0, Hair = 1, Torso = 2, HandsRight = 3, HandsLeft = 4, Legs = 5, Footwear = 6, Glasses = 7 };

class OutfitHolder {
 public:
  static constexpr int OutfitCount = 8;
  using Ids = std::array<int, OutfitCount>;
  static constexpr Ids BoyIds{93, 1, 90, 161, 160, 33, 61, 119};
  static constexpr Ids GirlIds{10097, 10001, 10061, 10145, 10144, 10033, 10045, 10107};
  static constexpr const char* kPlayerIdKey = "playerId";

  static inline int PlayerId = 0;
  static inline Ids WoreIds{};

  // The slot's preference key: its member name.
  static const char* KeyOf(OutfitType type);

  // Reads the worn ids for the signed-in player, then records that player as the owner.
  static void Init();
  static void WoreIdsGetter();
  static void WoreClear();
  static void OutfitSetter(OutfitType type, int id);
};

}  // namespace world::outfits

template <>
struct engine::EnumNames<world::outfits::OutfitType> {
  static const std::vector<std::pair<world::outfits::OutfitType, const char*>>* Get() {
    using T = world::outfits::OutfitType;
    static const std::vector<std::pair<T, const char*>> names = {
        {T::Hat, "Hat"},   {T::Hair, "Hair"}, {T::Torso, "Torso"},       {T::HandsRight, "HandsRight"},
        {T::HandsLeft, "HandsLeft"}, {T::Legs, "Legs"}, {T::Footwear, "Footwear"}, {T::Glasses, "Glasses"}};
    return &names;
  }
};
