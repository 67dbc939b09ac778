#include "app/profile/player_profile.h"

#include <exception>
#include <memory>

#include "core/rest/server_requests.h"
#include "engine/async/awaitables.h"

namespace app::profile {

struct PlayerProfile::Fetch {
  bool done = false;
  std::exception_ptr error;
};

engine::Task<void> PlayerProfile::InitProfile() {
  if (!Profile) co_await UpdateProfile();
}

engine::Task<void> PlayerProfile::UpdateProfile() {
  if (inProgress) {
    co_await engine::WaitWhile([] { return inProgress; });
    co_return;
  }
  // The fetch runs on its own, so a caller stopped midway (its component disabled) neither
  // cancels it for the callers waiting on it nor leaves the flag set.
  auto fetch = std::make_shared<Fetch>();
  RunFetch(fetch).Forget();
  const Fetch* f = fetch.get();  // `fetch` keeps it alive for the whole wait
  co_await engine::WaitUntil([f] { return f->done; });
  if (fetch->error) std::rethrow_exception(fetch->error);
}

engine::Task<void> PlayerProfile::RunFetch(std::shared_ptr<Fetch> fetch) {
  inProgress = true;
  // Cleared however the coroutine ends, destroyed while waiting included.
  struct Done {
    Fetch& f;
    ~Done() {
      inProgress = false;
      f.done = true;
    }
  } done{*fetch};
  try {
    auto reply = co_await core::rest::ServerRequests::GetPlayerProfileAsync();
    // The status is not consulted: a reply without data leaves no profile, so the next
    // InitProfile fetches again.
    Profile = std::move(reply.data);
  } catch (...) {
    fetch->error = std::current_exception();
  }
}

engine::Task<std::pair<int, std::string>> PlayerProfile::GetPhotoUrl() {
  co_await InitProfile();
  if (!Profile) co_return std::pair<int, std::string>{0, ""};
  co_return std::pair<int, std::string>{Profile->playerId, Profile->photoPath};
}

void PlayerProfile::Reset() {
  Profile.reset();
  inProgress = false;
}

}  // namespace app::profile
