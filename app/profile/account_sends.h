#pragma once
// Sends that the registration's second page and the profile page make alike.
#include <cstddef>
#include <string>

#include "engine/async/task.h"

namespace app::profile {

// Larger photos are not sent.
inline constexpr std::size_t MaxPhotoBytes = 5 * 1024 * 1024;

// Uploads the picked photo and toasts the reply's message. A file that can no longer be read
// (or is too large) is skipped without a toast; `owner` names the page in the log.
engine::Task<void> SendPhotoFile(std::string imagePath, std::string owner);
// Links the Facebook account to the signed-in one; anything but "Success" toasts the fixed
// failure text. The returned credentials are not stored.
engine::Task<void> LinkFacebookAccount(std::string accessToken, std::string owner);

}  // namespace app::profile
