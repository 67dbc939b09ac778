#pragma once
// The Facebook login both Facebook roads start with: the "public_profile" permission, and the
// access token of a logged-in result, or none (not initialised, cancelled, failed).
#include <functional>
#include <optional>
#include <string>

#include "core/rest/requests_keys.h"
#include "core/shell/toaster.h"
#include "engine/async/task.h"
#include "engine/core/object.h"

namespace app::profile {

void RequestFacebookToken(std::function<void(std::optional<std::string> accessToken)> onResult);

// Asks for a token; without one, toasts the fixed failure text. With one, runs
// `(page->*run)(token)` as a routine of the page, if the page still exists.
template <class Page>
void WithFacebookToken(Page* page, engine::Task<void> (Page::*run)(std::string)) {
  engine::Ref<Page> self(page);
  RequestFacebookToken([self, run](std::optional<std::string> token) {
    if (!self) return;
    if (!token) {
      core::shell::Toaster::ShowMessage(core::rest::RequestsKeys::FailedLoginWithFacebook,
                                        core::shell::Toaster::Position::Bottom, core::shell::Toaster::Time::OneSecond);
      return;
    }
    Page* p = self.get();
    p->StartRoutine([p, run, t = *token] { return (p->*run)(t); });
  });
}

}  // namespace app::profile
