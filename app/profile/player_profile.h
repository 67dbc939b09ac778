#pragma once
// The signed-in player's profile, shared app-wide and fetched from the backend at most one
// fetch at a time: callers that arrive while a fetch runs wait for it and send nothing.
// Main thread only.
#include <optional>
#include <string>
#include <utility>

#include "core/rest/profile_models.h"
#include "engine/async/task.h"

namespace app::profile {

class PlayerProfile {
 public:
  // Empty until the first fetch, after ClearProfile, and after a fetch whose reply had no data.
  static inline std::optional<core::rest::PlayerData> Profile;
  // Set while a fetch started by UpdateProfile runs.
  static inline bool inProgress = false;

  // Completes at once with a loaded profile; otherwise fetches it (UpdateProfile).
  static engine::Task<void> InitProfile();
  // Fetches the profile again, or waits for the fetch already running. A fetch that fails
  // outright fails the caller that started it; the profile then stays as it was.
  static engine::Task<void> UpdateProfile();
  // (playerId, photoPath) after InitProfile; (0, "") with no profile.
  static engine::Task<std::pair<int, std::string>> GetPhotoUrl();
  static void ClearProfile() { Profile.reset(); }

  // Tests: a fresh process.
  static void Reset();

 private:
  struct Fetch;
  static engine::Task<void> RunFetch(std::shared_ptr<Fetch> fetch);
};

}  // namespace app::profile
