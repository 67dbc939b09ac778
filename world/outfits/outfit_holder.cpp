/*
 * Keeps the worn piece of each slot, in WoreIds and in PlayerPrefs, for one player at a time. The
 * stored player id tells whose pieces the stored ones are.
 */
#include "world/outfits/outfit_holder.h"

#include "app/profile/player_profile.h"
#include "engine/core/runtime.h"
#include "engine/storage/player_prefs.h"

namespace world::outfits {

namespace {
const bool kResetRegistered = (engine::Runtime::AddResetHook([] {
                                 OutfitHolder::PlayerId = 0;
                                 OutfitHolder::WoreIds = {};
                               }),
                               true);

bool IsBoy() {
  const auto& p = app::profile::PlayerProfile::Profile;
  return p && p->gender == "Male";
}
}  // namespace

const char* OutfitHolder::KeyOf(OutfitType type) {
  for (const auto& [t, name] : *engine::EnumNames<OutfitType>::Get())
    if (t == type) return name;
  return "";
}

void OutfitHolder::Init() {
  const auto& p = app::profile::PlayerProfile::Profile;
  PlayerId = p ? p->userId : 0;
  // Must run before the new player id is saved, since it compares against the old one to notice a
  // change of player.
  WoreIdsGetter();
  engine::PlayerPrefs::SetInt(kPlayerIdKey, PlayerId);
}

void OutfitHolder::WoreIdsGetter() {
  WoreIds = IsBoy() ? BoyIds : GirlIds;
  // Another player's pieces are zeroed, and WoreIds keeps the starting set chosen above.
  if (PlayerId != engine::PlayerPrefs::GetInt(kPlayerIdKey, 0)) {
    WoreClear();
    return;
  }
  for (int i = 0; i < OutfitCount; ++i) {
    const int id = engine::PlayerPrefs::GetInt(KeyOf(static_cast<OutfitType>(i)), 0);
    // A stored 0 means no choice, so the starting piece stays.
    if (id != 0) WoreIds[static_cast<size_t>(i)] = id;
  }
}

void OutfitHolder::WoreClear() {
  for (int i = 0; i < OutfitCount; ++i) engine::PlayerPrefs::SetInt(KeyOf(static_cast<OutfitType>(i)), 0);
}

void OutfitHolder::OutfitSetter(OutfitType type, int id) {
  const int slot = static_cast<int>(type);
  if (slot < 0 || slot >= OutfitCount) return;
  // Brings ids and owner up to date first; otherwise a later Init could take the new piece for
  // another player's and clear it.
  Init();
  engine::PlayerPrefs::SetInt(KeyOf(type), id);
  WoreIds[static_cast<size_t>(slot)] = id;
}

}  // namespace world::outfits
