/*
 * Registers the marker component, which has no reflected fields.
 */
#include "world/outfits/outfit_sub_slot.h"

namespace world::outfits {

KL_REGISTER(OutfitSubSlot)

}  // namespace world::outfits
