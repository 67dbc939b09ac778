#pragma once
// Scriptable Facebook login for tests: init outcome and the next login's result are set by the
// test; calls are counted and the permissions asked for recorded.
#include <string>
#include <vector>

#include "engine/device/facebook_service.h"

namespace engine {

class FakeFacebook : public FacebookService {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Init(InitCallback onDone) override;
  void ActivateApp() override { ++activateCalls_; }
  bool IsLoggedIn() const override { return loggedIn_; }
  // A LoggedIn result also marks the user logged in.
  void LogInWithReadPermissions(std::vector<std::string> permissions, LoginCallback onResult) override;
  void LogOut() override;

  void SetInitSucceeds(bool value) { initSucceeds_ = value; }
  void SetInitialized(bool value) { initialized_ = value; }
  void SetLoggedIn(bool value) { loggedIn_ = value; }
  void SetNextLogin(FacebookLoginResult result) { nextLogin_ = std::move(result); }

  int InitCalls() const { return initCalls_; }
  int ActivateCalls() const { return activateCalls_; }
  int LogOutCalls() const { return logOutCalls_; }
  const std::vector<std::vector<std::string>>& LoginPermissions() const { return loginPermissions_; }

 private:
  bool initSucceeds_ = true;
  bool initialized_ = false;
  bool loggedIn_ = false;
  FacebookLoginResult nextLogin_;
  int initCalls_ = 0;
  int activateCalls_ = 0;
  int logOutCalls_ = 0;
  std::vector<std::vector<std::string>> loginPermissions_;
};

}  // namespace engine
