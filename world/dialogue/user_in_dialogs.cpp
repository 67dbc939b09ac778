/*
 * Turns an authored line into the text shown to this player. The line is read in the current
 * locale, Filter picks the parts of its gender groups, and PutName then fills in the escaped name;
 * name and gender come from the loaded profile.
 */
#include "world/dialogue/user_in_dialogs.h"

#include "app/profile/player_profile.h"
#include "core/localization/localized_string.h"
#include "engine/core/log.h"

namespace world::dialogue {

namespace {
// One pass, so that a name holding a placeholder is not replaced again.
std::string PutName(const std::string& s, const std::string& name) {
  static const std::string kLong = "{игрок}", kShort = "{}";
  std::string out;
  for (size_t i = 0; i < s.size();) {
    // On a match the index skips the whole placeholder; anything else is copied byte by byte,
    // which keeps UTF-8 letters intact.
    if (s.compare(i, kLong.size(), kLong) == 0) {
      out += name;
      i += kLong.size();
    } else if (s.compare(i, kShort.size(), kShort) == 0) {
      out += name;
      i += kShort.size();
    } else {
      out += s[i++];
    }
  }
  return out;
}
}  // namespace

std::string UserInDialogs::Name() {
  const auto& profile = app::profile::PlayerProfile::Profile;
  // With UseName off or no profile, m_name stands in; a profile's empty first name is used as it
  // is.
  if (UseName && profile.has_value()) return profile->firstName;
  return m_name;
}

std::string UserInDialogs::m_Gender() {
  const auto& profile = app::profile::PlayerProfile::Profile;
  return profile.has_value() ? profile->gender : std::string();
}

std::string UserInDialogs::SwitchToRequiredString(const quests::ReplicaActionNode& line) {
  return SwitchToRequiredString(
      core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(line.cachedLocalizedString));
}

std::string UserInDialogs::SwitchToRequiredString(const std::string& text) { return Filter(text, Name(), m_Gender()); }

std::string UserInDialogs::EscapeRichText(const std::string& s) {
  // A zero-width space after "<" keeps the renderer from reading a tag there.
  std::string out;
  for (char ch : s) {
    out += ch;
    if (ch == '<') out += "\u200B";
  }
  return out;
}

std::string UserInDialogs::Filter(const std::string& text, const std::string& name, const std::string& gender) {
  engine::Log::Info("o!!!!!!!!!!!!!!!");
  std::string out;
  bool inGroup = false, keep = false;
  // With "Female", "[he;she]" gives "she": "[" sets keep to false, ";" sets it to true and "]"
  // ends the group. With no profile the gender is empty, so neither part is kept.
  for (char ch : text) {
    if (ch == '[') {
      inGroup = true;
      keep = gender == Male();
    } else if (ch == ';') {
      keep = gender == Female();
    } else if (ch == ']') {
      inGroup = false;
      keep = false;
    } else if (!inGroup || keep) {
      out += ch;
    }
  }
  // Only the name is escaped, so tags in the authored text are left as they are.
  return PutName(out, EscapeRichText(name));
}

}  // namespace world::dialogue
