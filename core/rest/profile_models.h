/*
 * PlayerData is what both reading and updating the profile return, while ShortPlayerData and
 * PlayerPhoneData are two alternative bodies put to the same profile address. As in the play
 * records, a Fields list ties each member to its wire key.
 */
#pragma once
// Wire records of the player's profile and the parents' link requests.
#include <optional>
#include <string>

#include "engine/text/date_time.h"

namespace core::rest {

struct PlayerData {
  int playerId = 0;
  int peopleId = 0;
  int userId = 0;
  // A plain string, so it can be read without a has-value test, as GetStudentNameAsync does; role
  // is the one optional here.
  std::string firstName;
  std::optional<std::string> role;
  std::string lastName;
  std::string middleName;
  int birthYear = 0;
  int countryId = 0;
  std::string gender;
  // A record built without a reply already holds this text, so phoneMobile.empty() does not detect
  // a phone that was never filled in.
  std::string phoneMobile = "998";
  bool phoneMobileConfirmed = false;
  std::string email;
  bool emailConfirmed = false;
  std::string photoPath;
  bool isTasIx = false;
  std::string login;
  std::string facebookId;
  engine::text::DateTime lastLogin;
  bool blocked = false;
  int coins = 0;
  static void Fields(auto& self, auto& f) {
    f("playerId", self.playerId);
    f("peopleId", self.peopleId);
    f("userId", self.userId);
    f("firstName", self.firstName);
    f("role", self.role);
    f("lastName", self.lastName);
    f("middleName", self.middleName);
    f("birthYear", self.birthYear);
    f("countryId", self.countryId);
    f("gender", self.gender);
    f("phoneMobile", self.phoneMobile);
    f("phoneMobileConfirmed", self.phoneMobileConfirmed);
    f("email", self.email);
    f("emailConfirmed", self.emailConfirmed);
    f("photoPath", self.photoPath);
    f("isTasIx", self.isTasIx);
    f("login", self.login);
    f("facebookId", self.facebookId);
    f("lastLogin", self.lastLogin);
    f("blocked", self.blocked);
    f("coins", self.coins);
  }
};

struct ShortPlayerData {
  std::string firstName;
  std::string lastName;
  // Fields visits this default like a real value: a sender that leaves it untouched presents 1950
  // as the birth year, and likewise 1 as countryId.
  int birthYear = 1950;
  std::string gender;
  int countryId = 1;
  std::string phoneMobile;
  std::string email;
  static void Fields(auto& self, auto& f) {
    f("firstName", self.firstName);
    f("lastName", self.lastName);
    f("birthYear", self.birthYear);
    f("gender", self.gender);
    f("countryId", self.countryId);
    f("phoneMobile", self.phoneMobile);
    f("email", self.email);
  }
};

// Names only the phone, so a phone change carries no name, birth year or country along with it.
struct PlayerPhoneData {
  std::optional<std::string> phoneMobile;
  static void Fields(auto& self, auto& f) { f("phoneMobile", self.phoneMobile); }
};

struct ParentLinkData {
  int id = 0;
  std::string firstName;
  std::string lastName;
  // A different number from id but of the same type, so the compiler will not notice if one is
  // passed for the other to ConfirmParentLink or DeclineParentLink.
  int peopleId = 0;
  static void Fields(auto& self, auto& f) {
    f("id", self.id);
    f("firstName", self.firstName);
    f("lastName", self.lastName);
    f("peopleId", self.peopleId);
  }
};

struct StudentData {
  int id = 0;
  std::optional<std::string> firstName;
  std::optional<std::string> lastName;
  std::optional<std::string> middleName;
  engine::text::DateTime birthDay;
  // A number here but text in PlayerData, so the two need a mapping and cannot be assigned to each
  // other.
  int gender = 0;
  std::optional<std::string> address;
  std::optional<std::string> phoneMobile;
  std::optional<std::string> phoneHome;
  std::optional<std::string> email;
  std::optional<std::string> photoPath;
  static void Fields(auto& self, auto& f) {
    f("id", self.id);
    f("firstName", self.firstName);
    f("lastName", self.lastName);
    f("middleName", self.middleName);
    f("birthDay", self.birthDay);
    f("gender", self.gender);
    f("address", self.address);
    f("phoneMobile", self.phoneMobile);
    f("phoneHome", self.phoneHome);
    f("email", self.email);
    f("photoPath", self.photoPath);
  }
};

}  // namespace core::rest
