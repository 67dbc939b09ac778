#pragma once
// The Facebook login both Facebook roads start with: the "public_profile" permission, and the
// access token of a logged-in result, or none (not initialised, cancelled, failed).
#include <functional>
#include <optional>
#include <string>

namespace app::accounts {

void RequestFacebookToken(std::function<void(std::optional<std::string> accessToken)> onResult);

}  // namespace app::accounts
