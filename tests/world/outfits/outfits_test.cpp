// The child's outfit: the worn pieces kept per player in the preferences, the girl's dress rules,
// and the dressing room against the local backend: preview, a second press that buys with coins,
// a purchase the backend refuses, and presses while a purchase is on its way.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/profile/player_profile.h"
#include "core/localization/localization.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/support/app_session.h"
#include "world/outfits/dressing_room.h"
#include "world/outfits/outfit_holder.h"
#include "world/outfits/profile_controller.h"

namespace {

using namespace world::outfits;
using engine::GameObject;
using engine::PlayerPrefs;

GameObject* Descendant(GameObject* g, const std::string& name) {
  for (size_t i = 0; i < g->childCount(); ++i) {
    GameObject* c = g->GetChild(i);
    if (c->name() == name) return c;
    if (GameObject* d = Descendant(c, name)) return d;
  }
  return nullptr;
}

// Whether the character's slot object of that name shows.
bool ShownOn(GameObject* character, const std::string& slotObject) {
  GameObject* g = Descendant(character, slotObject);
  if (g == nullptr) ADD_FAILURE() << "no slot object " << slotObject;
  return g && g->activeSelf();
}

void SetProfile(int userId, const std::string& gender, int coins = 0) {
  core::rest::PlayerData p;
  p.userId = userId;
  p.playerId = userId;
  p.gender = gender;
  p.coins = coins;
  app::profile::PlayerProfile::Profile = p;
}

class Outfits : public ::testing::Test {
 protected:
  void SetUp() override {
    kl::test::ResetClientState();
    appData.emplace("outfits");
  }
  void TearDown() override {
    backend.reset();
    appData.reset();
    kl::test::ClearClientState();
  }

  // A new player of that gender signed in at a fresh local backend; returns its id.
  int SignIn(core::rest::Gender gender) {
    test_backend::ServerOptions o;
    o.passwordIterations = 1000;
    o.seedPath = std::string(KL_SOURCE_DIR) + "/content/backend/seed.json";  // the wardrobe's pieces and prices
    backend = std::make_unique<test_backend::Server>(o);
    backend->Start(0);
    kl::test::PointAppAt(backend->BaseUrl());
    core::rest::QuickRegistrationData q;
    q.gender = gender;
    auto task = core::rest::ServerRequests::RegisterQuickAsync(q);
    EXPECT_TRUE(kl::test::PumpUntilDone(host, task));
    auto auth = task.Result();
    EXPECT_TRUE(auth.data.has_value()) << auth.message;
    if (!auth.data) return 0;
    core::rest::RestClient::SetAuthorizationToken(auth.data->type.value_or("Bearer"),
                                                  auth.data->accessToken.value_or(""));
    auto profile = core::rest::ServerRequests::GetPlayerProfileAsync();
    EXPECT_TRUE(kl::test::PumpUntilDone(host, profile));
    return profile.Result().data ? profile.Result().data->playerId : 0;
  }

  bool Pump(const std::function<bool()>& done, int frames = 3000) { return kl::test::PumpUntil(host, done, frames); }
  void Settle(int frames = 40) {
    for (int i = 0; i < frames; ++i) {
      engine::HttpClient::Shared().WaitForActivity(2);
      host.Step();
    }
  }

  // The dressing room open with its character dressed and the entries of one slot listed.
  std::vector<OutfitView*> OpenWardrobeAt(const std::string& group) {
    EXPECT_TRUE(engine::SceneManager::LoadScene("Wardrobe"));
    EXPECT_TRUE(Pump([] {
      auto* p = ProfileController::Instance.get();
      return p && p->Character && OutfitContent::Instance && OutfitContent::Instance->outfitController;
    })) << "the character never showed";
    host.Step(2);
    GameObject* button = GameObject::Find(group + " Button");
    EXPECT_NE(button, nullptr) << group;
    if (button == nullptr) return {};
    button->GetComponent<engine::Button>()->onClick.Invoke();
    host.Step(2);
    return OutfitContent::Instance->gameObject()->GetComponentsInChildren<OutfitView>();
  }
  static OutfitView* Entry(const std::vector<OutfitView*>& views, int presetId) {
    for (OutfitView* v : views)
      if (v->outfitPreset && v->outfitPreset->id == presetId) return v;
    return nullptr;
  }
  static void Press(OutfitView* v) { v->GetComponent<engine::Button>()->onClick.Invoke(); }
  static bool Shown(const std::string& slotObject) { return ShownOn(ProfileController::Instance->Character.get(), slotObject); }
  static std::string BuyLabel(OutfitView* v) {
    auto labels = v->buyPanel->GetComponentsInChildren<engine::Text>(true);
    return labels.size() > 1 ? labels[1]->text() : "";
  }

  std::optional<kl::test::TempAppData> appData;
  std::unique_ptr<test_backend::Server> backend;
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
};

TEST_F(Outfits, TheWornPiecesBelongToThePlayerWhoStoredThem) {
  struct Case {
    const char* what;
    std::optional<int> storedOwner;  // "playerId" before Init, none for a first run
    int storedHat;
    const char* gender;
    int expectedHat;
    int expectedTorso;
  };
  const Case cases[] = {
      {"first run: the boy's defaults", std::nullopt, 201, "Male", 93, 90},
      {"another player: the girl's defaults", 7, 10201, "Female", 10097, 10061},
      {"the same player: the stored hat", 5, 201, "Male", 201, 90},
      {"a stored 0 keeps the default", 5, 0, "Male", 93, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::DeleteAll();
    if (c.storedOwner) PlayerPrefs::SetInt("playerId", *c.storedOwner);
    PlayerPrefs::SetInt("Hat", c.storedHat);
    SetProfile(5, c.gender);
    OutfitHolder::Init();
    EXPECT_EQ(OutfitHolder::WoreIds[0], c.expectedHat);
    EXPECT_EQ(OutfitHolder::WoreIds[2], c.expectedTorso);
    EXPECT_EQ(PlayerPrefs::GetInt("playerId", 0), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Hat", -1), c.storedOwner == 5 ? c.storedHat : 0)
        << "another player's pieces are cleared";
  }
  OutfitHolder::OutfitSetter(OutfitType::Legs, 205);
  EXPECT_EQ(PlayerPrefs::GetInt("Legs", 0), 205);
  OutfitHolder::Init();
  EXPECT_EQ(OutfitHolder::WoreIds[5], 205);
}

// The girl's dress covers the legs: a top brings the first legs piece back, legs bring the
// first top back and take the dress off; a boy's character has no such rules.
TEST_F(Outfits, TheDressRulesHoldForTheGirlOnly) {
  PlayerPrefs::DeleteAll();
  SetProfile(3, "Female");
  GameObject* girl = engine::Instantiate(engine::Resources::Load<GameObject>("char_girl"));
  ASSERT_NE(girl, nullptr);
  host.Step(2);
  auto* outfit = girl->GetComponent<OutfitControllerNew>();
  auto preset = [](const char* name) { return engine::Resources::Load<OutfitPreset>(std::string("Outfits/") + name); };
  auto shown = [girl](const char* name) { return ShownOn(girl, name); };
  EXPECT_TRUE(shown("girl_top") && shown("girl_skirt")) << "the stored outfit is the default";

  outfit->PreviewOutfit(preset("Pink Dress"));
  EXPECT_TRUE(shown("girl_dress"));
  EXPECT_FALSE(shown("girl_top") || shown("girl_skirt") || shown("girl_jeans"));
  outfit->PreviewOutfit(preset("Striped Top"));
  EXPECT_TRUE(shown("girl_striped") && shown("girl_skirt"));
  EXPECT_FALSE(shown("girl_dress"));
  outfit->PreviewOutfit(preset("Pink Dress"));
  outfit->PreviewOutfit(preset("Girl Jeans"));
  EXPECT_TRUE(shown("girl_jeans") && shown("girl_top"));
  EXPECT_FALSE(shown("girl_dress"));
  EXPECT_EQ(outfit->FindPresetsOfType(OutfitType::Torso).size(), 3u);

  SetProfile(3, "Male");
  GameObject* boy = engine::Instantiate(engine::Resources::Load<GameObject>("char_boy"));
  host.Step(2);
  auto* boys = boy->GetComponent<OutfitControllerNew>();
  boys->PreviewOutfit(preset("Purple Shorts"));
  EXPECT_TRUE(ShownOn(boy, "boy_shorts"));
  EXPECT_TRUE(ShownOn(boy, "boy_tshirt")) << "legs leave the top alone";
}

// A preview puts the preset's texture on the material its slot's mesh is drawn with; a slot
// without a material keeps showing the piece and says so in the log.
TEST_F(Outfits, APreviewPutsThePresetsTextureOnTheSlotsMaterial) {
  PlayerPrefs::DeleteAll();
  SetProfile(3, "Male");
  GameObject* boy = engine::Instantiate(engine::Resources::Load<GameObject>("char_boy"));
  ASSERT_NE(boy, nullptr);
  host.Step(2);
  auto* outfit = boy->GetComponent<OutfitControllerNew>();
  OutfitPreset* cap = engine::Resources::Load<OutfitPreset>("Outfits/Red Cap");
  ASSERT_TRUE(cap && cap->icon && cap->icon->texture);
  GameObject* slot = Descendant(boy, "boy_cap");
  ASSERT_NE(slot, nullptr);
  auto* renderer = slot->GetComponentInChildren<engine::MeshRenderer>(true);
  ASSERT_NE(renderer, nullptr) << "the cap's slot draws no mesh";
  const engine::Ref<engine::Texture2D> before = cap->texture;
  cap->texture = cap->icon->texture;
  {
    engine::LogCapture log;
    outfit->PreviewOutfit(cap);
    EXPECT_TRUE(ShownOn(boy, "boy_cap"));
    EXPECT_TRUE(log.ContainsSubstring("has no material")) << "the cap's mesh has no material yet";
  }
  auto material = engine::Material::Create(nullptr);
  renderer->sharedMaterial = engine::Ref<engine::Material>(material.get());
  outfit->PreviewOutfit(cap);
  EXPECT_EQ(material->GetTexture("_MainTex"), cap->icon->texture.get());
  renderer->sharedMaterial = nullptr;
  cap->texture = before;
}

// The dress of the content: its preview lays the dotted picture on the material its top and its
// skirt share, so the whole dress shows it; a piece without a picture leaves its material bare.
TEST_F(Outfits, TheDressPreviewLaysItsPictureOnTheMaterialTheWholeDressShares) {
  PlayerPrefs::DeleteAll();
  SetProfile(3, "Female");
  GameObject* girl = engine::Instantiate(engine::Resources::Load<GameObject>("char_girl"));
  ASSERT_NE(girl, nullptr);
  host.Step(2);
  OutfitPreset* dress = engine::Resources::Load<OutfitPreset>("Outfits/Pink Dress");
  ASSERT_TRUE(dress && dress->texture) << "the dress has its picture";
  GameObject* slot = Descendant(girl, "girl_dress");
  ASSERT_NE(slot, nullptr);
  GameObject* top = Descendant(slot, "Top");
  GameObject* skirt = Descendant(slot, "Skirt");
  ASSERT_TRUE(top && skirt);
  engine::Material* material = top->GetComponent<engine::MeshRenderer>()->sharedMaterial.get();
  ASSERT_NE(material, nullptr) << "the dress is drawn with a material";
  EXPECT_EQ(skirt->GetComponent<engine::MeshRenderer>()->sharedMaterial.get(), material);
  girl->GetComponent<OutfitControllerNew>()->PreviewOutfit(dress);
  EXPECT_TRUE(ShownOn(girl, "girl_dress"));
  EXPECT_EQ(material->GetTexture("_MainTex"), dress->texture.get());
  EXPECT_EQ(engine::Resources::Load<OutfitPreset>("Outfits/Striped Top")->texture.get(), nullptr);
}

// What the child wears or starts with is theirs: it reads as worn or to be put on, never with
// a price, and a press puts it on without a purchase; the worn label follows what is put on.
TEST_F(Outfits, WornAndDefaultPiecesReadAsTheChildsOwnAndAreNeverBought) {
  const int player = SignIn(core::rest::Gender::Male);
  ASSERT_GT(player, 0);
  backend->SetCoins(player, 100);
  core::localization::Localization::Instance().currentLocale = core::localization::Locale::Ru;
  const auto hats = OpenWardrobeAt("Hats");
  OutfitView* none = Entry(hats, 93);    // the boy's default: no hat
  OutfitView* cap = Entry(hats, 201);
  OutfitView* straw = Entry(hats, 202);
  ASSERT_TRUE(none && cap && straw);
  auto wear = [](OutfitView* v) { return v->wearPanel->GetComponentInChildren<engine::Text>(true)->text(); };
  EXPECT_TRUE(none->purchased);
  EXPECT_FALSE(none->buyPanel->activeSelf()) << "the piece worn now has no price";
  EXPECT_EQ(wear(none), "Надето");
  EXPECT_FALSE(cap->purchased);
  EXPECT_TRUE(cap->buyPanel->activeSelf());

  // Bought, the straw hat is worn and says so; the default piece is the child's to put on.
  Press(straw);
  Press(straw);
  ASSERT_TRUE(Pump([straw] { return !straw->Purchasing(); }));
  Settle();
  ASSERT_TRUE(straw->purchased);
  EXPECT_EQ(wear(straw), "Надето");
  EXPECT_EQ(wear(none), "Надеть") << "the worn label moves to the piece put on";
  EXPECT_FALSE(none->buyPanel->activeSelf());

  // The default piece pressed, even twice, is put on and never bought.
  Press(none);
  Press(none);
  Settle();
  EXPECT_TRUE(Shown("boy_no_hat"));
  EXPECT_FALSE(none->Purchasing());
  EXPECT_EQ(OutfitHolder::WoreIds[0], 93);
  EXPECT_EQ(wear(none), "Надето");
  EXPECT_EQ(wear(straw), "Надеть");
  EXPECT_EQ(backend->OwnedItems(player), std::vector<int>{202});
  EXPECT_EQ(backend->Coins(player), 40);
}

TEST_F(Outfits, ASecondPressBuysWithCoinsAndPressesMeanwhileSendNothing) {
  const int player = SignIn(core::rest::Gender::Male);
  ASSERT_GT(player, 0);
  backend->SetCoins(player, 100);
  core::localization::Localization::Instance().currentLocale = core::localization::Locale::Ru;
  const auto hats = OpenWardrobeAt("Hats");
  ASSERT_EQ(hats.size(), 3u);
  OutfitView* cap = Entry(hats, 201);
  OutfitView* straw = Entry(hats, 202);
  ASSERT_TRUE(cap && straw);
  EXPECT_EQ(cap->priceLabel->text(), "40");
  EXPECT_FALSE(Shown("boy_cap"));

  // A first press previews and asks; pressing another entry puts the first one's label back.
  Press(cap);
  EXPECT_TRUE(Shown("boy_cap"));
  EXPECT_EQ(BuyLabel(cap), "точно?");
  Press(straw);
  EXPECT_TRUE(Shown("boy_sun_hat"));
  EXPECT_FALSE(Shown("boy_cap"));
  EXPECT_EQ(BuyLabel(cap), "купить");
  EXPECT_EQ(BuyLabel(straw), "точно?");

  // The cap pressed twice buys it; the presses that follow before the answer are ignored.
  Press(cap);
  Press(cap);
  EXPECT_TRUE(cap->Purchasing());
  Press(cap);
  Press(cap);
  EXPECT_EQ(BuyLabel(cap), "купить") << "a press during the purchase asked again";
  ASSERT_TRUE(Pump([cap] { return !cap->Purchasing(); }));
  Settle();
  EXPECT_TRUE(cap->purchased) << "a second request's refusal undid the purchase";
  EXPECT_FALSE(cap->buyPanel->activeSelf());
  EXPECT_EQ(backend->OwnedItems(player), std::vector<int>{201});
  EXPECT_EQ(backend->Coins(player), 60);
  EXPECT_EQ(OutfitHolder::WoreIds[0], 201);
  EXPECT_EQ(PlayerPrefs::GetInt("Hat", 0), 201);
  EXPECT_EQ(engine::GameObject::Find("Wardrobe Canvas/Coins/Count")->GetComponent<engine::Text>()->text(), "60");

  // Owned: one press wears it, nothing is sent.
  Press(straw);
  Press(cap);
  EXPECT_TRUE(Shown("boy_cap"));
  EXPECT_FALSE(cap->Purchasing());
}

TEST_F(Outfits, APurchaseTheBackendRefusesKeepsCoinsAndPieces) {
  const int player = SignIn(core::rest::Gender::Male);
  ASSERT_GT(player, 0);
  backend->SetCoins(player, 30);
  core::localization::Localization::Instance().currentLocale = core::localization::Locale::En;
  const auto shoes = OpenWardrobeAt("Shoes");
  OutfitView* boots = Entry(shoes, 206);
  ASSERT_NE(boots, nullptr);
  host.Step(3);
  EXPECT_EQ(boots->buyPanelImage->color, boots->deniedColor) << "30 coins do not buy 90";

  Press(boots);
  EXPECT_TRUE(Shown("boy_boots")) << "a preview is shown whatever the coins";
  EXPECT_EQ(BuyLabel(boots), "") << "the confirm label is empty in English";
  Press(boots);
  ASSERT_TRUE(Pump([boots] { return !boots->Purchasing(); }));
  Settle();
  EXPECT_FALSE(boots->purchased);
  EXPECT_TRUE(boots->buyPanel->activeSelf());
  EXPECT_EQ(boots->priceLabel->text(), "90");
  EXPECT_EQ(backend->Coins(player), 30);
  EXPECT_TRUE(backend->OwnedItems(player).empty());
  EXPECT_EQ(OutfitHolder::WoreIds[6], 61) << "the refused piece is not worn";
  EXPECT_EQ(PlayerPrefs::GetInt("Footwear", 0), 0);
}

}  // namespace
