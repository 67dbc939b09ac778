// The backend connection shows its no-connection picture through the toaster.
#include "core/rest/rest_client.h"
#include "core/shell/toaster.h"

namespace core::shell {
namespace {
const bool kWired = [] {
  core::rest::RestClient::onOffline = [] { Toaster::ShowNoInternet(); };
  return true;
}();
}  // namespace
}  // namespace core::shell
