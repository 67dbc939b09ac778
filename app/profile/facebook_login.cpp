/*
 * Calls onResult at once with no token if the Facebook service is not ready, and otherwise from
 * the login's own callback.
 */
#include "app/profile/facebook_login.h"

#include "engine/device/device.h"

namespace app::profile {

void RequestFacebookToken(std::function<void(std::optional<std::string> accessToken)> onResult) {
  engine::FacebookService& facebook = engine::Device::Facebook();
  if (!facebook.IsInitialized()) {
    onResult(std::nullopt);
    return;
  }
  facebook.LogInWithReadPermissions({"public_profile"}, [onResult](const engine::FacebookLoginResult& result) {
    // The result is checked too, because an earlier login could still count although this attempt
    // was cancelled.
    if (!engine::Device::Facebook().IsLoggedIn() || result.status != engine::FacebookLoginResult::Status::LoggedIn) {
      onResult(std::nullopt);
      return;
    }
    onResult(result.accessToken);
  });
}

}  // namespace app::profile
