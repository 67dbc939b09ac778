// The atlas parts a character template may carry: the container's lookups, a slot that puts a
// part on and takes it off, a texture variant moving the meshes to its atlas cell through their
// renderers, and the dressing room's full view and customisation tab as the wardrobe places them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/instantiate.h"
#include "engine/content/object_file.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "world/outfits/customization_button.h"
#include "world/outfits/outfit_full_view.h"
#include "world/outfits/outfit_part.h"
#include "world/outfits/outfit_part_slot.h"
#include "world/outfits/outfit_parts_container.h"
#include "world/outfits/outfit_sub_slot.h"
#include "world/outfits/profile_controller.h"
#include "world/outfits/texture_offset_changer.h"

namespace {

using namespace world::outfits;
using engine::GameObject;
using engine::Vector4;

// Reads back what a changer wrote for one renderer. The first two numbers stay 1 and the last two
// are the offset, so an offset of (0.5, 0) reads as (1, 1, 0.5, 0). The object must have a
// renderer, because the result of the lookup is dereferenced unchecked.
Vector4 CellOf(GameObject* g) {
  return engine::GetPropertyBlock(*g->GetComponent<engine::Renderer>()).GetVector(TextureOffsetChanger::kProperty);
}

// Offers two sources of parts: Part builds one by hand with chosen ids, slots and meshes, and
// Character clones a template from the content. The host is given the content folder, which the
// templates and the wardrobe scene are loaded from.
class OutfitParts : public ::testing::Test {
 protected:
  // A part on its own object with one mesh of its own and `linked` linked meshes.
  OutfitPart* Part(int id, const std::string& itemName, std::vector<OutfitType> types, int linked = 0) {
    GameObject* g = GameObject::Create(itemName);
    g->AddComponent<engine::MeshRenderer>();
    g->AddComponent<TextureOffsetChanger>();
    auto* p = g->AddComponent<OutfitPart>();
    p->id = id;
    p->itemName = itemName;
    p->occupiedSlotsTypes = std::move(types);
    for (int i = 0; i < linked; ++i) {
      GameObject* m = GameObject::Create(itemName + " mesh");
      m->AddComponent<engine::MeshRenderer>();
      m->AddComponent<TextureOffsetChanger>();
      // Linked meshes are objects of their own, not children of the part. Switching the part's
      // object does not reach them through the hierarchy, so the part must switch and move them
      // itself.
      p->linkedMeshes.push_back(m->transform());
    }
    // Run by hand once id, slots and linked meshes are set, since the part had none of them when
    // AddComponent returned.
    p->Awake();
    return p;
  }
  GameObject* Character(const char* name) {
    GameObject* c = engine::Instantiate(engine::Resources::Load<GameObject>(name));
    // A fatal assertion cannot be used in a function that returns a value, so a missing template
    // is only recorded here and the caller may receive null.
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
};

TEST_F(OutfitParts, TheContainerFindsPartsBySlotNameAndId) {
  auto* holder = GameObject::Create("Character")->AddComponent<OutfitPartsContainer>();
  OutfitPart* tee = Part(90, "Tee", {OutfitType::Torso});
  OutfitPart* dress = Part(203, "Dress", {OutfitType::Torso, OutfitType::Legs});
  OutfitPart* jeans = Part(33, "Jeans", {OutfitType::Legs});
  OutfitPart* secondTee = Part(91, "Tee", {OutfitType::Torso});
  OutfitPart* slotless = Part(5, "Nothing", {});
  // The order matters: lookups by slot return parts in this order, and of the two named Tee the
  // earlier one wins.
  holder->outfitParts = {tee, dress, jeans, secondTee, slotless};

  struct ByType {
    OutfitType type;
    std::vector<OutfitPart*> expected;  // by the first occupied slot only
  };
  // The dress occupies torso and then legs, so it is listed under torso and missing under legs,
  // where only the jeans remain.
  for (const ByType& c : std::vector<ByType>{{OutfitType::Torso, {tee, dress, secondTee}},
                                             {OutfitType::Legs, {jeans}},
                                             {OutfitType::Hat, {}}})
    EXPECT_EQ(holder->GetPartsOfType(c.type), c.expected) << OutfitHolder::KeyOf(c.type);

  struct ByKey {
    const char* what;
    OutfitPart* found;
    OutfitPart* expected;
  };
  const ByKey keys[] = {
      {"a name", holder->GetPartByName("Jeans"), jeans},
      {"a name twice: the first", holder->GetPartByName("Tee"), tee},
      {"a missing name", holder->GetPartByName("Cape"), nullptr},
      {"an id", holder->GetPartById(91), secondTee},
      {"a missing id", holder->GetPartById(7), nullptr},
  };
  // The lookups already ran while the table was built; this loop only compares their results.
  for (const ByKey& k : keys) EXPECT_EQ(k.found, k.expected) << k.what;

  // IsTypeOf looks at every occupied slot, unlike GetPartsOfType, so the dress counts as legs here
  // although the legs list above leaves it out.
  EXPECT_TRUE(dress->IsTypeOf(OutfitType::Legs)) << "a part is of every slot it occupies";
  // A part without slots has no type at all, and asking whether it belongs to a slot must simply
  // answer no.
  EXPECT_FALSE(slotless->Type().has_value());
  EXPECT_FALSE(slotless->IsTypeOf(OutfitType::Hat));

  // The container's list is not edited, so the lookups themselves have to pass over the entry
  // whose object is gone.
  engine::Destroy(jeans->gameObject());
  host.Step(1);
  EXPECT_TRUE(holder->GetPartsOfType(OutfitType::Legs).empty()) << "a destroyed part is gone from the lookups";
  EXPECT_EQ(holder->GetPartById(33), nullptr);
}

TEST_F(OutfitParts, ASlotPutsOnOnePartAtATimeAndTakesItOff) {
  OutfitPart* tee = Part(90, "Tee", {OutfitType::Torso}, 1);
  OutfitPart* sweater = Part(203, "Sweater", {OutfitType::Torso});
  // Parts are created visible, so both are hidden first to let the steps below start from nothing
  // worn.
  tee->DisableOutfit();
  sweater->DisableOutfit();
  GameObject* teeSleeve = tee->linkedMeshes[0]->gameObject();
  EXPECT_FALSE(teeSleeve->activeSelf()) << "a linked mesh hides with its part";

  OutfitPartSlot slot;
  slot.type = OutfitType::Torso;
  // Each row starts from the state the row before it left, so their order is part of the test.
  // Putting on the sweater, for example, must hide the tee and its sleeve without a RemoveOutfit
  // in between.
  struct Step {
    const char* what;
    OutfitPart* equip;  // none: RemoveOutfit
    int baseId, variantId;
    bool empty;
    int expectBase, expectVariant;
    bool teeShown, sweaterShown;
  };
  const Step steps[] = {
      {"the tee on", tee, 90, 2, false, 90, 2, true, false},
      {"the sweater over it takes the tee off", sweater, 203, 1, false, 203, 1, false, true},
      {"taken off", nullptr, 0, 0, true, 0, 0, false, false},
      {"taken off again: nothing changes", nullptr, 0, 0, true, 0, 0, false, false},
      {"the tee again", tee, 90, 3, false, 90, 3, true, false},
  };
  for (const Step& s : steps) {
    if (s.equip)
      slot.EquipOutfit(s.equip, s.baseId, s.variantId);
    else
      slot.RemoveOutfit();
    EXPECT_EQ(slot.isEmpty, s.empty) << s.what;
    // Both ids return to 0 when the slot is emptied, and emptying it a second time leaves them
    // there.
    EXPECT_EQ(slot.BaseItemId, s.expectBase) << s.what;
    EXPECT_EQ(slot.TextureVariantId, s.expectVariant) << s.what;
    EXPECT_EQ(slot.equippedPart.get(), s.empty ? nullptr : s.equip) << s.what;
    EXPECT_EQ(tee->gameObject()->activeSelf(), s.teeShown) << s.what;
    EXPECT_EQ(teeSleeve->activeSelf(), s.teeShown) << s.what;
    EXPECT_EQ(sweater->gameObject()->activeSelf(), s.sweaterShown) << s.what;
  }

  engine::LogCapture log;
  // The last step left the tee on, so a refused null part must not clear the slot before it is
  // noticed.
  slot.EquipOutfit(nullptr, 1, 1);
  EXPECT_TRUE(log.ContainsSubstring("no part")) << "nothing to put on logs";
  EXPECT_EQ(slot.equippedPart.get(), tee) << "and keeps what is worn";

  // The worn part is destroyed behind the slot's back. RemoveOutfit then has no object to hide but
  // must still mark the slot empty.
  engine::Destroy(tee->gameObject());
  host.Step(1);
  slot.RemoveOutfit();
  EXPECT_TRUE(slot.isEmpty) << "a slot whose part is gone empties";
}

TEST_F(OutfitParts, ATextureVariantMovesEveryMeshOfThePartToItsCell) {
  OutfitPart* part = Part(90, "Tee", {OutfitType::Torso}, 2);
  // The second number is the variant id handed to SetTextureVariant, and the pair is its offset.
  // The ids 1, 2 and 5 have a gap, so a variant must be found by its id and not by its position in
  // the list.
  part->textureVariants = {{90, 1, "Plain", {0, 0}, {}}, {90, 2, "Dots", {0.5f, 0}, {}}, {90, 5, "Stripes", {0, 0.5f}, {}}};
  GameObject* bare = GameObject::Create("Bare Mesh");  // a linked mesh without a changer keeps its look
  bare->AddComponent<engine::MeshRenderer>();
  part->linkedMeshes.push_back(bare->transform());
  // The bare mesh is left out because it never receives a cell; it is checked separately at the
  // end.
  std::vector<GameObject*> meshes = {part->gameObject(), part->linkedMeshes[0]->gameObject(),
                                     part->linkedMeshes[1]->gameObject()};
  struct Case {
    int variantId;
    Vector4 expected;
    bool logs;
  };
  // An unknown id falls back to the offset (0, 0) and logs. Variant 2 is repeated just before the
  // unknown 3, so the meshes visibly move back from 0.5 instead of having been at 0 already.
  const Case cases[] = {
      {2, {1, 1, 0.5f, 0}, false}, {5, {1, 1, 0, 0.5f}, false}, {1, {1, 1, 0, 0}, false},
      {2, {1, 1, 0.5f, 0}, false}, {3, {1, 1, 0, 0}, true},     {-1, {1, 1, 0, 0}, true},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a message logged for one variant is not counted for the
    // next.
    engine::LogCapture log;
    part->SetTextureVariant(c.variantId);
    for (GameObject* m : meshes) EXPECT_EQ(CellOf(m), c.expected) << "variant " << c.variantId << " on " << m->name();
    EXPECT_EQ(log.ContainsSubstring("no texture variant"), c.logs) << c.variantId;
  }
  // Checks that the property is absent, not merely zero: without a changer nothing may be written
  // to the renderer.
  EXPECT_FALSE(engine::GetPropertyBlock(*bare->GetComponent<engine::Renderer>()).HasVector(TextureOffsetChanger::kProperty));
}

TEST_F(OutfitParts, AnOffsetReachesOnlyItsOwnRenderer) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<engine::MeshRenderer>();
  auto* changer = a->AddComponent<TextureOffsetChanger>();
  GameObject* b = GameObject::Create("B");
  b->AddComponent<engine::MeshRenderer>();
  changer->SetOffset(0.25f, 0.75f);
  EXPECT_EQ(CellOf(a), Vector4(1, 1, 0.25f, 0.75f));
  // The second object's block must not hold the property at all, which shows that an offset is
  // kept per renderer and not shared.
  EXPECT_FALSE(engine::GetPropertyBlock(*b->GetComponent<engine::Renderer>()).HasVector(TextureOffsetChanger::kProperty));

  // Hidden from the start: it never woke, and still finds its renderer.
  GameObject* hidden = GameObject::Create("Hidden");
  // Deactivated before its components are added, so the changer is never woken and SetOffset has
  // to look up the renderer when it needs it.
  hidden->SetActive(false);
  hidden->AddComponent<engine::MeshRenderer>();
  hidden->AddComponent<TextureOffsetChanger>()->SetOffset(0.5f, 0.5f);
  EXPECT_EQ(CellOf(hidden), Vector4(1, 1, 0.5f, 0.5f));

  engine::LogCapture log;
  GameObject::Create("No Renderer")->AddComponent<TextureOffsetChanger>()->SetOffset(0.5f, 0);
  EXPECT_TRUE(log.ContainsSubstring("has no renderer")) << "a changer without a renderer logs and does nothing";
}

TEST_F(OutfitParts, TheCharactersCarryTheirAtlasParts) {
  struct Case {
    const char* templ;
    const char* torsoDefault;
    const char* legsDefault;
    int partId;
    size_t meshes;
  };
  const Case cases[] = {{"char_boy", "boy_tshirt", "boy_jeans", 203, 2}, {"char_girl", "girl_top", "girl_skirt", 10203, 5}};
  for (const Case& c : cases) {
    GameObject* ch = Character(c.templ);
    // Character has already recorded the failure, so the loop goes on to the next template.
    if (ch == nullptr) continue;
    host.Step(1);
    auto* container = ch->GetComponent<OutfitPartsContainer>();
    ASSERT_NE(container, nullptr) << c.templ;
    // Checked fatally first, because reading a missing key with at() would throw.
    ASSERT_TRUE(container->defaultSlots.count(OutfitType::Torso)) << c.templ;
    EXPECT_EQ(container->defaultSlots.at(OutfitType::Torso)->gameObject()->name(), c.torsoDefault) << c.templ;
    EXPECT_EQ(container->defaultSlots.at(OutfitType::Legs)->gameObject()->name(), c.legsDefault) << c.templ;
    EXPECT_GE(container->GetPartsOfType(OutfitType::Torso).size(), 2u) << c.templ;
    OutfitPart* part = container->GetPartById(c.partId);
    ASSERT_NE(part, nullptr) << c.templ;
    EXPECT_EQ(part->linkedMeshes.size(), c.meshes) << c.templ;
    EXPECT_FALSE(part->gameObject()->activeSelf()) << "a piece not worn starts hidden";
    // The clone's links must lead to its own meshes; links still pointing at the template would
    // make every clone change the same objects.
    EXPECT_EQ(part->linkedMeshes[0]->gameObject()->root(), ch) << "linked meshes of the clone, not of the template";

    // The hidden piece gets its cell before it is put on, then shows with it.
    part->SetTextureVariant(2);
    OutfitPartSlot slot;
    slot.EquipOutfit(part, c.partId, 2);
    EXPECT_TRUE(part->gameObject()->activeSelf()) << c.templ;
    // Variant 2 lies at the offset (0.5, 0). It was set while the part was hidden and must still
    // be there on every linked mesh after the part is put on.
    for (const auto& m : part->linkedMeshes) EXPECT_EQ(CellOf(m->gameObject()), Vector4(1, 1, 0.5f, 0)) << m->gameObject()->name();

    // Written back and read again, the slot defaults keep their slot names and parts.
    const engine::Json written = engine::WriteObjectTrees({ch});
    // Reading builds new objects, so the comparisons below go by name and by count and not by
    // pointer.
    auto back = engine::ReadObjectTrees(written, c.templ);
    ASSERT_EQ(back.size(), 1u);
    auto* again = back[0]->GetComponent<OutfitPartsContainer>();
    ASSERT_TRUE(again && again->defaultSlots.count(OutfitType::Legs)) << written.dump().substr(0, 200);
    EXPECT_EQ(again->defaultSlots.at(OutfitType::Legs)->gameObject()->name(), c.legsDefault) << c.templ;
    EXPECT_EQ(again->GetPartById(c.partId)->textureVariants.size(), part->textureVariants.size()) << c.templ;
    engine::Destroy(ch);
  }
  GameObject* girl = Character("char_girl");
  auto* dress = girl->GetComponent<OutfitPartsContainer>()->GetPartByName("Pink Dress");
  ASSERT_NE(dress, nullptr);
  EXPECT_TRUE(dress->IsTypeOf(OutfitType::Legs)) << "the dress covers the legs";
  int subSlots = 0;
  // Each comparison adds 1 for a linked mesh that has a sub slot, so the sum is the number of such
  // meshes.
  for (const auto& m : dress->linkedMeshes) subSlots += m->gameObject()->GetComponent<OutfitSubSlot>() != nullptr;
  EXPECT_EQ(subSlots, 1) << "its skirt";
}

TEST_F(OutfitParts, TheWardrobesFullViewKnowsTheCharacterAndItsTitleBringsThePanelUp) {
  // Capturing starts before the scene loads, so the message of the view's first frame is not
  // missed. Two frames follow, and a message repeated on every frame would be counted more than
  // once.
  engine::LogCapture log;
  ASSERT_TRUE(engine::SceneManager::LoadScene("Wardrobe"));
  host.Step(2);
  OutfitFullView* view = OutfitFullView::Instance.get();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(ProfileController::Instance.get(), nullptr);
  // Nothing in the test assigns the player; the view must have taken the profile controller's
  // object by itself.
  EXPECT_EQ(view->player.get(), ProfileController::Instance->gameObject());
  EXPECT_EQ(log.Count("Старт талк изменился"), 1u) << "once, on its first frame";

  GameObject* panel = view->gameObject();
  // Hidden by hand first, so only the press on the title can make it active again, and it must do
  // so without waiting for a frame.
  panel->SetActive(false);
  GameObject::Find("Title")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
