/*
 * Sends a profile photo or a Facebook token to the server and reports the outcome by toast or log.
 * Both coroutines catch a failed request themselves and return no result, so a caller cannot tell
 * success from failure.
 */
#include "app/profile/account_sends.h"

#include <exception>
#include <filesystem>

#include "core/rest/requests_keys.h"
#include "core/rest/rest_client.h"
#include "core/rest/server_requests.h"
#include "core/shell/reply_toast.h"
#include "core/shell/toaster.h"
#include "engine/core/log.h"
#include "engine/storage/file_io.h"

namespace app::profile {

using core::shell::Toaster;

// The strings are taken by value because the coroutine still uses owner after its await, when the
// caller's own strings may be gone.
engine::Task<void> SendPhotoFile(std::string imagePath, std::string owner) {
  if (imagePath.empty()) co_return;
  engine::FileBytes file = engine::ReadFileBytes(imagePath, MaxPhotoBytes);
  if (!file.ok()) {
    engine::Log::Warning(owner + ": the photo cannot be read; it is skipped");
    co_return;
  }
  // Only the last part of the path is sent: "/a/b/me.jpg" goes out as "me.jpg", without the
  // device's folders.
  const std::string fileName = std::filesystem::path(imagePath).filename().string();
  core::rest::Jsend<core::rest::NoData> reply;
  try {
    reply = co_await core::rest::ServerRequests::SendProfilePhotoAsync(std::move(file.bytes), fileName);
  } catch (const std::exception& e) {
    core::shell::ShowConnectionFailedToast(owner + ": the photo upload failed: " + e.what(), Toaster::Position::Bottom,
                                           Toaster::Time::OneSecond);
    co_return;
  }
  core::shell::ShowReplyToast(reply.status, reply.message, Toaster::Position::Bottom, Toaster::Time::OneSecond);
}

engine::Task<void> LinkFacebookAccount(std::string accessToken, std::string owner) {
  core::rest::FacebookConnectData body;
  body.accessToken = std::move(accessToken);
  // Stays empty if the request throws, so a lost connection and a refusal both reach the toast
  // below.
  std::string status;
  try {
    status = (co_await core::rest::ServerRequests::ConnectFacebook(body)).status;
  } catch (const std::exception& e) {
    engine::Log::Warning(owner + ": the Facebook link failed: " + e.what());
  }
  if (status != core::rest::RestClient::SuccessStatus)
    Toaster::ShowMessage(core::rest::RequestsKeys::FailedLoginWithFacebook, Toaster::Position::Bottom,
                         Toaster::Time::OneSecond);
}

}  // namespace app::profile
