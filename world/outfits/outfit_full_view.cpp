/*
 * Publishes itself as Instance on waking and keeps the ProfileController's game object as its
 * player; if no controller is set by then, player is left as it was.
 */
#include "world/outfits/outfit_full_view.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "world/outfits/profile_controller.h"

namespace world::outfits {

KL_REGISTER(OutfitFullView)

void OutfitFullView::Awake() {
  if (ProfileController* p = ProfileController::Instance.get()) player = p->gameObject();
  Instance = this;
}

void OutfitFullView::Start() { engine::Log::Error("Старт талк изменился"); }

void OutfitFullView::Reflect(engine::Reflector<OutfitFullView>& r) { r.Field("talkRules", &OutfitFullView::talkRules); }

}  // namespace world::outfits
