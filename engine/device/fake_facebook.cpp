/*
 * Replays scripted login outcomes through the callback queue.
 */
#include "engine/device/fake_facebook.h"

namespace engine {

void FakeFacebook::Init(InitCallback onDone) {
  ++initCalls_;
  queue_.Post([this, cb = std::move(onDone)] {
    // Read when the queue runs, so SetInitSucceeds still counts after Init.
    initialized_ = initSucceeds_;
    if (cb) cb();
  });
}

void FakeFacebook::LogInWithReadPermissions(std::vector<std::string> permissions, LoginCallback onResult) {
  loginPermissions_.push_back(std::move(permissions));
  // nextLogin_ is copied here, so later changes leave this login alone.
  queue_.Post([this, cb = std::move(onResult), result = nextLogin_] {
    if (result.status == FacebookLoginResult::Status::LoggedIn) loggedIn_ = true;
    if (cb) cb(result);
  });
}

void FakeFacebook::LogOut() {
  ++logOutCalls_;
  loggedIn_ = false;
}

}  // namespace engine
