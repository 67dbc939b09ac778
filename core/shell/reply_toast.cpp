/*
 * Chooses what a toast says after a backend call. The backend's own message is shown when there is
 * one; the three client-side statuses, and errors without a message, are logged in detail and
 * shown as one localized connection text. ShowConnectionFailedToast skips the choice, for callers
 * that have only a technical description.
 */
#include "core/shell/reply_toast.h"

#include "core/rest/rest_client.h"
#include "engine/core/log.h"

namespace core::shell {

const localization::LocalizedString& ConnectionFailedText() {
  // Built at the first call and kept, so the returned reference stays valid.
  static const localization::LocalizedString text{0, "Не удалось подключиться. Попробуйте ещё раз.",
                                                  "Ulanib bo'lmadi. Qaytadan urinib ko'ring.",
                                                  "Connection failed. Please try again."};
  return text;
}

std::string ReplyToastText(std::string_view status, std::string_view message) {
  using rest::RestClient;
  const bool clientSide = status == RestClient::NoInternetConnectionStatus || status == RestClient::TaskCanceledStatus ||
                          status == RestClient::HttpErrorStatus;
  // A success returns its message even when that is empty. An error status outside the three needs
  // a non-empty message to be shown as sent; otherwise it falls through to the log and the general
  // text.
  if (status == RestClient::SuccessStatus || (!clientSide && !message.empty())) return std::string(message);
  engine::Log::Warningf("The backend call failed: status \"{}\", \"{}\"", status, message);
  return localization::LocalizedStringExtensions::GetCurrentLocaleValue(ConnectionFailedText());
}

void ShowReplyToast(std::string_view status, std::string_view message, Toaster::Position position, Toaster::Time time) {
  Toaster::ShowMessage(ReplyToastText(status, message), position, time);
}

void ShowConnectionFailedToast(std::string_view technical, Toaster::Position position, Toaster::Time time) {
  engine::Log::Warningf("The backend call failed: {}", technical);
  Toaster::ShowMessage(localization::LocalizedStringExtensions::GetCurrentLocaleValue(ConnectionFailedText()), position,
                       time);
}

}  // namespace core::shell
