#pragma once
// The pages of this folder take the Facebook login from the profile's folder.
#include "app/profile/facebook_login.h"

namespace app::accounts {
using app::profile::RequestFacebookToken;
using app::profile::WithFacebookToken;
}  // namespace app::accounts
