// The backend connection and the advertising controller show their messages through the toaster.
#include "core/ads/advertisement_controller.h"
#include "core/rest/rest_client.h"
#include "core/shell/toaster.h"

namespace core::shell {
namespace {
const bool kWired = [] {
  core::rest::RestClient::onOffline = [] { Toaster::ShowNoInternet(); };
  core::ads::AdvertisementController::showMessage = [](const std::string& text) {
    Toaster::ShowMessage(text, Toaster::Position::Bottom, Toaster::Time::OneSecond);
  };
  return true;
}();
}  // namespace
}  // namespace core::shell
