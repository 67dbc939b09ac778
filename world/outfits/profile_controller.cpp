/*
 * Fills a screen with the player's character. On waking, a routine loads the profile, then the
 * purchased items, and then clones the matching template under this object. The order matters
 * because the profile's gender picks the template. Owns() reads the list as filled so far, so
 * before the purchases arrive it can report an owned piece as not owned.
 */
#include "world/outfits/profile_controller.h"

#include <exception>

#include "app/profile/player_profile.h"
#include "core/rest/server_requests.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "world/outfits/dressing_room.h"

namespace world::outfits {

KL_REGISTER(ProfileController)

namespace {
// The comma expression lets a static initializer register the hook and still yield a bool. The
// hook drops static references that would otherwise outlive a runtime reset.
const bool kResetRegistered = (engine::Runtime::AddResetHook([] {
                                 ProfileController::Instance = nullptr;
                                 OutfitContent::Instance = nullptr;
                                 OutfitView::lastClickedView = nullptr;
                               }),
                               true);
}  // namespace

bool ProfileController::Owns(int presetId) const {
  for (const auto& item : purchasedItems)
    if (item.id == presetId) return true;
  return false;
}

void ProfileController::Awake() {
  Instance = this;
  StartRoutine([this]() -> engine::Task<void> {
    try {
      co_await app::profile::PlayerProfile::InitProfile();
    } catch (const std::exception& e) {
      engine::Log::Warningf("ProfileController: no profile ({}); the default character is shown", e.what());
    }
    // Offline there is no list: nothing counts as owned and the character is still shown.
    if (auto items = co_await core::rest::ServerRequests::GetPurchasedItems())
      purchasedItems.insert(purchasedItems.end(), items->begin(), items->end());
    const auto& profile = app::profile::PlayerProfile::Profile;
    // Without a profile this is false, so the boy's template is the fallback.
    const bool girl = profile && profile->gender == OutfitControllerNew::girl;
    const engine::GameObject* model = engine::Resources::Load<engine::GameObject>(girl ? Girl : Boy);
    if (model == nullptr) {
      engine::Log::Errorf("ProfileController: no character template \"{}\"", girl ? Girl : Boy);
      co_return;
    }
    engine::GameObject* clone = engine::Instantiate(model, gameObject(), false);
    Character = clone;
    clone->SetActive(true);
    if (isOutfit) {
      // The dressing room's list gets its controller only here, after the waits above; if no
      // OutfitContent exists by then, the clone is still shown but not linked.
      if (OutfitContent* content = OutfitContent::Instance.get())
        content->outfitController = clone->GetComponent<OutfitControllerNew>();
    }
  });
}

void ProfileController::Reflect(engine::Reflector<ProfileController>& r) {
  r.Field("isOutfit", &ProfileController::isOutfit);
}

}  // namespace world::outfits
