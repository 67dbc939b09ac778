#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/test_backend/server/StoredStatistic.h"

namespace test_backend {

struct Backend;

// State that tests set up or read back; callers hold the backend lock.
namespace hooks {
int SeedParentLinkRequest(Backend& b, int playerId, const std::string& firstName, const std::string& lastName,
                          int peopleId);
std::string ParentLinkState(Backend& b, int requestId);  // "pending", "confirmed", "cancelled"; "" when unknown
std::vector<StoredStatistic> Statistics(Backend& b, int playerId);
bool SetCoins(Backend& b, int playerId, int coins);      // false when no such player
std::optional<int> Coins(Backend& b, int playerId);
std::vector<int> OwnedItems(Backend& b, int playerId);  // ids of bought items, ascending
void ConfigureFacebookToken(Backend& b, const std::string& token, const std::string& facebookId);
void SetAppVersion(Backend& b, const std::string& version);
std::optional<int> PlayerIdForLogin(Backend& b, const std::string& login);
}  // namespace hooks

}  // namespace test_backend
