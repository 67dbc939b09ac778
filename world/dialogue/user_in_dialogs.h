#pragma once
// The dialogue lines' text filter: the player's first name for "{}" and "{игрок}", and of each
// "[boy's;girl's]" group the part for the profile's gender (nothing for another gender).
#include <string>

#include "world/quests/quest_state.h"

namespace world::dialogue {

class UserInDialogs {
 public:
  static constexpr const char* m_name = "Игрок";
  static inline bool UseName = true;
  static inline bool box = false;
  static inline bool option = false;

  static std::string Name();
  static std::string m_Gender();  // the profile's gender text
  static bool GenderEqualMale() { return m_Gender() == Male(); }
  static bool GenderEqualFemale() { return m_Gender() == Female(); }
  static std::string Male() { return "Male"; }
  static std::string Female() { return "Female"; }

  static std::string SwitchToRequiredString(const quests::ReplicaActionNode& line);
  static std::string SwitchToRequiredString(const std::string& text);
  // The filter itself. The gender groups are read from the authored text before the name goes
  // in, and the name is escaped, so a name's own "[", ";", "]" or tags stay as typed.
  static std::string Filter(const std::string& text, const std::string& name, const std::string& gender);
  // Rich-text tags in user text shown literally.
  static std::string EscapeRichText(const std::string& s);
};

}  // namespace world::dialogue
