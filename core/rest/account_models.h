/*
 * Describes the account requests and replies as plain records. Each one lists its members in
 * Fields, which hands a visitor the wire name together with a reference to the member. Since self
 * is a deduced type, the same list works for constant and changeable records, and a member left
 * out of it would not reach the visitor.
 */
#pragma once
// Wire records of signing in, registering and the token refresh.
#include <optional>
#include <string>

#include "engine/text/date_time.h"

namespace core::rest {

enum class Gender { Unknown = 0, Male = 1, Female = 2 };

struct AuthData {
  std::optional<std::string> login;
  std::optional<std::string> password;
  static void Fields(auto& self, auto& f) {
    f("login", self.login);
    f("password", self.password);
  }
};

struct AuthorizationData {
  std::optional<std::string> type;
  std::optional<std::string> accessToken;
  std::optional<std::string> refreshToken;
  // Not optional, unlike the tokens: SetAuthorizationData formats it in every case.
  engine::text::DateTime expiresAt;
  static void Fields(auto& self, auto& f) {
    f("type", self.type);
    f("accessToken", self.accessToken);
    f("refreshToken", self.refreshToken);
    f("expiresAt", self.expiresAt);
  }
};

struct RefreshTokenData {
  std::optional<std::string> refreshToken;
  static void Fields(auto& self, auto& f) { f("refreshToken", self.refreshToken); }
};

struct RegistrationData {
  std::optional<std::string> login;
  std::optional<std::string> password;
  std::optional<std::string> gender;  // name of a Gender value
  int birthYear = 0;
  int continentId = 0;
  // Preset, so a caller that leaves it alone registers a "Player"; JsonContent would drop an empty
  // text here.
  std::optional<std::string> userRole = "Player";
  static void Fields(auto& self, auto& f) {
    f("login", self.login);
    f("password", self.password);
    f("gender", self.gender);
    f("birthYear", self.birthYear);
    f("continentId", self.continentId);
    f("userRole", self.userRole);
  }
};

// Holds the enum value itself, whereas RegistrationData holds the gender's name as text.
struct QuickRegistrationData {
  Gender gender = Gender::Unknown;
  static void Fields(auto& self, auto& f) { f("gender", self.gender); }
};

struct NewLoginData {
  std::optional<std::string> login;
  std::optional<std::string> newPassword;
  std::optional<std::string> confirmNewPassword;
  static void Fields(auto& self, auto& f) {
    f("login", self.login);
    f("newPassword", self.newPassword);
    f("confirmNewPassword", self.confirmNewPassword);
  }
};

struct FacebookConnectData {
  std::optional<std::string> accessToken;
  static void Fields(auto& self, auto& f) { f("accessToken", self.accessToken); }
};

}  // namespace core::rest
