/*
 * Lists the pieces of one outfit type and takes an entry from press to worn piece. A category
 * button has OutfitContent rebuild its list, and Init fills each new entry from its preset. A
 * press on an owned piece previews and stores it; otherwise the first press previews and asks, and
 * the second starts a request that runs on its own. Entries share two static states: the entry
 * last asked about, and the ids whose purchase is pending. OutfitHolder::WoreIds decides which
 * entry says it is worn.
 */
#include "world/outfits/dressing_room.h"

#include <string>

#include "app/profile/player_profile.h"
#include "app/rewards/player_score.h"
#include "core/rest/server_requests.h"
#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/while_alive.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_fitters.h"
#include "world/outfits/outfit_holder.h"
#include "world/outfits/profile_controller.h"

namespace world::outfits {

KL_REGISTER(OutfitContent)
KL_REGISTER(OutfitView)
KL_REGISTER(OutfitGroupButton)

namespace {
using core::localization::LocalizedStringExtensions::GetCurrentLocaleValue;

OutfitControllerNew* Controller() {
  // Looked up at each use, since the content or its character may be absent; callers have to
  // accept null.
  OutfitContent* c = OutfitContent::Instance.get();
  return c ? c->outfitController.get() : nullptr;
}

const core::localization::LocalizedString kWornLabel{0, OutfitView::kWornRu, "Kiyilgan", "Worn"};

// The pieces a character starts with belong to every child.
bool IsDefault(int id) {
  // Both lists are tested whatever the child's gender, so a boy's starting piece counts as owned
  // for a girl too.
  for (const auto& ids : {OutfitHolder::BoyIds, OutfitHolder::GirlIds})
    for (int d : ids)
      if (d == id) return true;
  return false;
}

// After a piece is put on, every entry listed says again whether it is the one worn.
void RefreshWornLabels() {
  if (OutfitContent* c = OutfitContent::Instance.get())
    for (OutfitView* v : c->gameObject()->GetComponentsInChildren<OutfitView>()) v->ShowWearLabel();
}
}  // namespace

void OutfitContent::PopulateContentByType(OutfitType type) {
  // The old entries go before the references are checked, so without a character or template no
  // new list replaces them.
  for (size_t i = 0; i < gameObject()->childCount(); ++i) engine::Destroy(gameObject()->GetChild(i));
  const OutfitControllerNew* controller = outfitController.get();
  const engine::GameObject* prefab = outfitViewPrefab.get();
  if (controller == nullptr || prefab == nullptr) {
    engine::Log::Warning("OutfitContent: no character or no entry template yet");
    return;
  }
  for (OutfitPreset* preset : controller->FindPresetsOfType(type)) {
    engine::Log::Infof("Outfit preset {} ({})", preset->id, preset->meshName);
    engine::GameObject* view = engine::Instantiate(prefab, gameObject(), false);
    // Init has to follow the view's Awake: Awake shows the buy panel and Init hides it again for
    // an owned piece.
    if (auto* v = view->GetComponent<OutfitView>()) v->Init(preset);
  }
}

void OutfitContent::PreviewOutfit(const OutfitPreset* preset) {
  if (auto* c = outfitController.get()) c->PreviewOutfit(preset);
}

void OutfitContent::WearOutfit(const OutfitPreset* preset) {
  if (auto* c = outfitController.get()) c->WearOutfit(preset);
}

// Shared by all views and keyed by piece id, because listing a category makes new views while a
// request may still be running. A view made meanwhile for the same piece is then blocked as well.
std::set<int>& OutfitView::Pending() {
  static std::set<int> pending;
  return pending;
}

namespace {
// The comma expression registers the hook while statics are initialised; the bool exists just to
// make that happen.
const bool kResetRegistered = (engine::Runtime::AddResetHook([] { OutfitView::Pending().clear(); }), true);
}

void OutfitView::Awake() {
  if (auto* b = GetComponent<engine::Button>()) b->onClick.AddListener(engine::WhileAlive(this, &OutfitView::ClickListener));
  if (auto* p = buyPanel.get()) {
    p->SetActive(true);
    buyPanelImage = p->GetComponent<engine::Image>();
  }
  if (auto* w = wearPanel.get()) w->SetActive(true);
}

void OutfitView::FixedUpdate() {
  const OutfitPreset* preset = outfitPreset.get();
  engine::Image* image = buyPanelImage.get();
  if (preset == nullptr || image == nullptr) return;
  const auto& profile = app::profile::PlayerProfile::Profile;
  // Without a profile the child counts as having 0 coins. A price equal to the coins is allowed:
  // at price 50, 50 coins give allowedColor and 49 give deniedColor.
  const int coins = profile ? profile->coins : 0;
  image->color = coins < preset->price ? deniedColor : allowedColor;
}

void OutfitView::Init(OutfitPreset* preset) {
  outfitPreset = preset;
  if (preset == nullptr) return;
  if (auto* icon = outfitIcon.get()) {
    icon->sprite = preset->icon;
    // The height test keeps the division from a zero height. An icon 200 wide and 100 high gives a
    // ratio of 2.
    if (auto* fitter = icon->GetComponent<engine::AspectRatioFitter>(); fitter && preset->icon && preset->icon->rect.height > 0)
      fitter->aspectRatio = preset->icon->rect.width / preset->icon->rect.height;
  }
  if (auto* price = priceLabel.get()) price->setText(std::to_string(preset->price));
  const ProfileController* profile = ProfileController::Instance.get();
  // A piece worn now or one every character starts with is the child's already: it is put on,
  // never bought again.
  purchased = (profile && profile->Owns(preset->id)) || Worn() || IsDefault(preset->id);
  if (purchased) {
    if (auto* p = buyPanel.get()) p->SetActive(false);
  }
  ShowWearLabel();
}

// Reads the shared WoreIds, so the answer changes as soon as OutfitHolder stores another piece;
// labels already drawn need RefreshWornLabels.
bool OutfitView::Worn() const {
  const OutfitPreset* preset = outfitPreset.get();
  if (preset == nullptr) return false;
  for (int id : OutfitHolder::WoreIds)
    if (id == preset->id) return true;
  return false;
}

engine::Text* OutfitView::WearLabel() const {
  engine::GameObject* w = wearPanel.get();
  return w ? w->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void OutfitView::ShowWearLabel() {
  const OutfitPreset* preset = outfitPreset.get();
  engine::Text* label = WearLabel();
  if (preset == nullptr || label == nullptr) return;
  // The strip's own word is saved once, before the first overwrite. Without the flag a later call
  // could save the "worn" text as that word.
  if (!_wearTextKept) {
    _wearText = label->text();
    _wearTextKept = true;
  }
  const int id = preset->id;
  if (purchased && Worn())
    label->setText(GetCurrentLocaleValue(kWornLabel));
  else if (purchased && (id == 0 || id == -3 || id == -4 || id == -7))
    label->setText("Снять");
  else
    label->setText(_wearText);
}

bool OutfitView::Purchasing() const {
  const OutfitPreset* preset = outfitPreset.get();
  return preset && Pending().count(preset->id) > 0;
}

void OutfitView::ClickListener() {
  const OutfitPreset* preset = outfitPreset.get();
  if (preset == nullptr) return;
  // A second buy request for a piece already on its way would be charged twice.
  if (Purchasing()) return;
  // Wearing comes before the label refresh, because the labels compare against the ids that
  // WearOutfit stores.
  if (purchased) {
    if (auto* c = Controller()) {
      c->PreviewOutfit(preset);
      c->WearOutfit(preset);
    }
    RefreshWornLabels();
    return;
  }
  // Second press on the same entry. The price text returns at once, and clearing lastClickedView
  // means that after a failed purchase the child is asked again before another request.
  if (lastClickedView.get() == this) {
    SetPriceLabel();
    RequestPurchasing();
    lastClickedView = nullptr;
    return;
  }
  // Takes the question back from the entry asked about before, so that its text does not stay up
  // when the next press there would no longer buy.
  if (OutfitView* other = lastClickedView.get()) other->SetPriceLabel();
  if (auto* c = Controller()) c->PreviewOutfit(preset);
  lastClickedView = this;
  SetPurchaseLabel();
}

// The label is the second text found under the buy panel, so the order of texts in the prefab
// matters. With fewer than two the result is null and the callers leave the text alone.
engine::Text* OutfitView::BuyLabel() const {
  engine::GameObject* p = buyPanel.get();
  if (p == nullptr) return nullptr;
  const std::vector<engine::Text*> labels = p->GetComponentsInChildren<engine::Text>(true);
  return labels.size() > 1 ? labels[1] : nullptr;
}

void OutfitView::SetPriceLabel() {
  if (const OutfitPreset* preset = outfitPreset.get())
    if (auto* price = priceLabel.get()) price->setText(std::to_string(preset->price));
  if (auto* label = BuyLabel()) label->setText(GetCurrentLocaleValue(localizedBuy));
}

void OutfitView::SetPurchaseLabel() {
  if (auto* label = BuyLabel()) label->setText(GetCurrentLocaleValue(localizeSure));
}

// The request outlives a view destroyed meanwhile (another category listed), so that its piece
// stays marked as on its way until the backend answers.
struct PurchaseRun {
  // Parameters are taken by value, so the coroutine keeps its own copies across the wait. The id
  // is passed separately and stays usable whatever becomes of the view or preset.
  static engine::Task<void> Run(engine::Ref<OutfitView> view, engine::Ref<OutfitPreset> preset, int id) {
    bool ok = false;
    // A thrown error leaves ok false and then takes the same path as a refused purchase, including
    // the release of the pending id.
    try {
      ok = co_await core::rest::ServerRequests::PurchaseItem(id);
    } catch (const std::exception& e) {
      engine::Log::Warningf("OutfitView: the purchase of {} failed: {}", id, e.what());
    }
    // Released before the view is looked at, so the piece can be requested again after a failure
    // even if its entry is gone.
    OutfitView::Pending().erase(id);
    if (OutfitView* v = view.get()) {
      v->purchased = ok;
      if (ok) {
        if (auto* p = v->buyPanel.get()) p->SetActive(false);
      }
    }
    if (ok) {
      // The view's purchased flag goes away with the view, so the purchase is also added to the
      // profile. WearOutfit stores the piece without showing it; the first press has already
      // previewed it.
      if (ProfileController* profile = ProfileController::Instance.get()) profile->purchasedItems.push_back({id, {}, {}});
      if (auto* c = Controller()) c->WearOutfit(preset.get());
      RefreshWornLabels();
    }
    // Runs after a failure too, whether or not the view still exists.
    if (auto* score = app::rewards::PlayerScore::Instance.get()) score->UpdateScore();
  }
};

void OutfitView::RequestPurchasing() {
  const OutfitPreset* preset = outfitPreset.get();
  if (preset == nullptr) return;
  // Marked before the request starts, because Run erases the id at its end. Added afterwards, the
  // id of a request that finished at once would stay pending and block the entry.
  Pending().insert(preset->id);
  PurchaseRun::Run(this, outfitPreset, preset->id).Forget();
}

void OutfitGroupButton::Awake() {
  // The player is taken once, here; if no ProfileController is set by then, the reference stays as
  // it was.
  if (ProfileController* p = ProfileController::Instance.get()) player = p->gameObject();
  if (auto* b = GetComponent<engine::Button>()) b->onClick.AddListener(engine::WhileAlive(this, &OutfitGroupButton::Call));
}

void OutfitGroupButton::Call() {
  if (OutfitContent* c = OutfitContent::Instance.get()) c->PopulateContentByType(outfitType);
  engine::Log::Error("Старт талк изменился");
}

void OutfitContent::Reflect(engine::Reflector<OutfitContent>& r) {
  // outfitController is not a reflected field: it has to be set at run time, and until then
  // PopulateContentByType just warns.
  r.Field("outfitViewPrefab", &OutfitContent::outfitViewPrefab);
}

void OutfitView::Reflect(engine::Reflector<OutfitView>& r) {
  // The preset, the purchased flag and buyPanelImage are left out, since Init and Awake fill them.
  r.Field("outfitIcon", &OutfitView::outfitIcon)
      .Field("priceLabel", &OutfitView::priceLabel)
      .Field("allowedColor", &OutfitView::allowedColor)
      .Field("deniedColor", &OutfitView::deniedColor)
      .Field("buyPanel", &OutfitView::buyPanel)
      .Field("wearPanel", &OutfitView::wearPanel);
}

void OutfitGroupButton::Reflect(engine::Reflector<OutfitGroupButton>& r) {
  r.Field("outfitType", &OutfitGroupButton::outfitType);
}

}  // namespace world::outfits
