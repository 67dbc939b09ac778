/*
 * Switches the character's slot objects on and off to show a preset, and passes the choice to
 * OutfitHolder for storing. A preset finds its slot by name: its meshName has to equal the name of
 * the slot's game object. Start loads the stored ids and previews their presets. Previewing and
 * storing are separate steps, so a caller that wants both has to call both.
 */
#include "world/outfits/outfit_controller_new.h"

#include "app/profile/player_profile.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace world::outfits {

KL_REGISTER(OutfitPreset)
KL_REGISTER(OutfitSlot)
KL_REGISTER(OutfitControllerNew)

namespace {
bool IsGirl() {
  const auto& p = app::profile::PlayerProfile::Profile;
  // Without a profile this is false, and the dress rules in PreviewOutfit are skipped.
  return p && p->gender == OutfitControllerNew::girl;
}
void Show(OutfitSlot* s, bool on) {
  if (s) s->gameObject()->SetActive(on);
}
}  // namespace

OutfitSlot* OutfitControllerNew::SlotNamed(const std::string& name) const {
  for (const auto& s : outfitSlots)
    if (OutfitSlot* slot = s.get(); slot && slot->gameObject()->name() == name) return slot;
  return nullptr;
}

OutfitSlot* OutfitControllerNew::FirstOfType(OutfitType type) const {
  for (const auto& s : outfitSlots)
    if (OutfitSlot* slot = s.get(); slot && slot->outfitType == type) return slot;
  return nullptr;
}

void OutfitControllerNew::Start() {
  // Has to come first: it fills the WoreIds that the loop reads. For each id the first preset that
  // carries it is shown; an id without a preset is passed over.
  OutfitHolder::Init();
  for (int id : OutfitHolder::WoreIds) {
    for (const auto& p : outfitPresets) {
      if (p && p->id == id) {
        PreviewOutfit(p.get());
        break;
      }
    }
  }
}

std::vector<OutfitPreset*> OutfitControllerNew::FindPresetsOfType(OutfitType type) const {
  std::vector<OutfitPreset*> out;
  for (const auto& s : outfitSlots) {
    const OutfitSlot* slot = s.get();
    if (slot == nullptr || slot->outfitType != type) continue;
    // A preset is listed through its slot, so one whose meshName matches no slot of this type is
    // left out. The result follows the order of the slots, then that of the presets.
    for (const auto& p : outfitPresets)
      if (p && p->meshName == slot->gameObject()->name()) out.push_back(p.get());
  }
  return out;
}

void OutfitControllerNew::PreviewOutfit(const OutfitPreset* preset) {
  if (preset == nullptr) return;
  OutfitSlot* target = SlotNamed(preset->meshName);
  // Checked before anything is hidden, so an unknown mesh name leaves the character as it was.
  if (target == nullptr) {
    engine::Log::Warningf("OutfitControllerNew: no slot \"{}\" for preset {}", preset->meshName, preset->id);
    return;
  }
  const OutfitType type = target->outfitType;
  // A dress takes the place of separate legs. Putting it on hides the Legs slots; choosing a Torso
  // piece over it brings the first Legs slot back; choosing Legs brings the first Torso slot back
  // and takes the dress off. This runs before the loop below, which would otherwise change what is
  // active.
  if (IsGirl()) {
    OutfitSlot* dressSlot = SlotNamed(dress);
    if (target == dressSlot) {
      for (const auto& s : outfitSlots)
        if (s && s->outfitType == OutfitType::Legs) Show(s.get(), false);
    } else if (type == OutfitType::Torso && dressSlot && dressSlot->gameObject()->activeSelf() &&
               dressSlot->isActiveAndEnabled()) {
      Show(FirstOfType(OutfitType::Legs), true);
    } else if (type == OutfitType::Legs && dressSlot && dressSlot->gameObject()->activeSelf()) {
      Show(FirstOfType(OutfitType::Torso), true);
      Show(dressSlot, false);
    }
  }
  for (const auto& s : outfitSlots)
    if (s && s->outfitType == type) Show(s.get(), false);
  // Presets can share a slot and differ by texture. A preset without one leaves the material as it
  // is.
  if (engine::Texture2D* texture = preset->texture.get()) {
    auto* renderer = target->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
    if (engine::Material* material = renderer ? renderer->sharedMaterial.get() : nullptr)
      material->SetTexture("_MainTex", texture);
    else
      engine::Log::Warningf("OutfitControllerNew: slot \"{}\" has no material for the texture of preset {}", preset->meshName,
                            preset->id);
  }
  // Comes last because the loop above has hidden the target along with the other slots of its
  // type.
  Show(target, true);
}

void OutfitControllerNew::WearOutfit(const OutfitPreset* preset) {
  if (preset == nullptr) return;
  // Changes nothing on screen, and stores nothing when the preset has no slot.
  if (OutfitSlot* target = SlotNamed(preset->meshName)) OutfitHolder::OutfitSetter(target->outfitType, preset->id);
}

void OutfitControllerNew::Reflect(engine::Reflector<OutfitControllerNew>& r) {
  r.Field("outfitSlots", &OutfitControllerNew::outfitSlots)
      .Field("outfitPresets", &OutfitControllerNew::outfitPresets)
      .Field("defaultIcon", &OutfitControllerNew::defaultIcon);
}

}  // namespace world::outfits
