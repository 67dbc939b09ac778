/*
 * Waits for the shared profile and writes its peopleId into the Text on the same object; a missing
 * Text or a failed fetch is logged and changes nothing.
 */
#include "app/profile/player_id_label.h"

#include <fmt/format.h>

#include "app/profile/player_profile.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"

namespace app::profile {

KL_REGISTER(PlayerIdLabel)

void PlayerIdLabel::Start() {
  if (!GetComponent<engine::Text>()) {
    engine::Log::Errorf("PlayerIdLabel on '{}' has no Text", name());
    return;
  }
  StartRoutine([this] { return ShowId(); });
}

engine::Task<void> PlayerIdLabel::ShowId() {
  try {
    co_await PlayerProfile::InitProfile();
  } catch (const std::exception& e) {
    engine::Log::Warningf("PlayerIdLabel: the profile could not be fetched: {}", e.what());
    co_return;
  }
  if (!PlayerProfile::Profile) co_return;  // no profile: the label keeps its text
  // The Text is looked up again because it may have gone during the wait. A peopleId of 42 shows
  // as "id: 42".
  if (auto* text = GetComponent<engine::Text>()) text->setText(fmt::format(fmt::runtime(Format), PlayerProfile::Profile->peopleId));
}

}  // namespace app::profile
