/*
 * Answers Facebook logins from a configured token; Init and login both pass their callbacks to the
 * queue, so neither calls back before returning.
 */
#include "engine/device/desktop_facebook.h"

#include "engine/core/log.h"

namespace engine {

DesktopFacebook::DesktopFacebook(std::string desktopToken) : token_(std::move(desktopToken)) {}

void DesktopFacebook::Init(InitCallback onDone) {
  queue_.Post([this, cb = std::move(onDone)] {
    initialized_ = !token_.empty();
    if (!initialized_) Log::Warning("Facebook: no desktop token is configured; login is unavailable");
    if (cb) cb();
  });
}

void DesktopFacebook::LogInWithReadPermissions(std::vector<std::string> /*permissions*/, LoginCallback onResult) {
  FacebookLoginResult result;
  // initialized_ changes when the queued Init step runs, so a login requested straight after Init,
  // before that run, gets the error.
  if (initialized_) {
    loggedIn_ = true;
    result.status = FacebookLoginResult::Status::LoggedIn;
    result.accessToken = token_;
  } else {
    result.status = FacebookLoginResult::Status::Error;
    result.error = kUnavailable;
  }
  if (onResult) queue_.Post([cb = std::move(onResult), result] { cb(result); });
}

}  // namespace engine
