#pragma once
// What a child sees when a backend call went wrong. A message the backend wrote for the user is
// shown as it is; a failure of the connection itself (its technical text, an offline or
// cancelled call, an empty or unreadable reply) shows "connection failed, try again" in the
// current language and leaves the technical text to the log.
#include <string>
#include <string_view>

#include "core/localization/localized_string.h"
#include "core/shell/toaster.h"

namespace core::shell {

const localization::LocalizedString& ConnectionFailedText();

// The toast text for a reply with this status and message; logs what it does not show.
std::string ReplyToastText(std::string_view status, std::string_view message);
void ShowReplyToast(std::string_view status, std::string_view message, Toaster::Position position, Toaster::Time time);
// A call that failed without any reply to show (the technical text goes to the log).
void ShowConnectionFailedToast(std::string_view technical, Toaster::Position position, Toaster::Time time);

}  // namespace core::shell
