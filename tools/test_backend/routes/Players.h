#pragma once

#include <optional>
#include <string>

#include "tools/test_backend/routes/Reply.h"

namespace test_backend {

struct Backend;

struct NewPlayer {
  std::optional<std::string> login;
  std::optional<std::string> passwordHash;
  std::optional<std::string> facebookId;
  std::string gender = "Unknown";
  int birthYear = 0;
  int countryId = 0;
};

// Player rows; callers hold the backend lock.
int InsertPlayer(Backend& b, const NewPlayer& p);
bool LoginTaken(Backend& b, const std::string& login, int exceptPlayerId = 0);
std::optional<int> PlayerByFacebookId(Backend& b, const std::string& facebookId);
void TouchLastLogin(Backend& b, int playerId);
// The `PlayerData` record of a player.
Json PlayerDataJson(Backend& b, int playerId);

}  // namespace test_backend
