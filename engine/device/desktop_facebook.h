#pragma once
// Desktop Facebook login: unavailable unless the settings carry a desktop access token, which
// a login then hands out as if the user had signed in.
#include <string>

#include "engine/device/facebook_service.h"

namespace engine {

class DesktopFacebook : public FacebookService {
 public:
  static constexpr const char* kUnavailable = "Facebook login is not available on this device";

  explicit DesktopFacebook(std::string desktopToken);

  bool IsInitialized() const override { return initialized_; }
  void Init(InitCallback onDone) override;
  void ActivateApp() override {}
  bool IsLoggedIn() const override { return loggedIn_; }
  void LogInWithReadPermissions(std::vector<std::string> permissions, LoginCallback onResult) override;
  void LogOut() override { loggedIn_ = false; }

 private:
  std::string token_;
  bool initialized_ = false;
  bool loggedIn_ = false;
};

}  // namespace engine
