#pragma once
// The dressing room: category buttons list the pieces of one slot, each entry shows a piece's
// icon and price. An owned piece is worn at a press; a piece not owned is previewed at the first
// press and bought with coins at the second.
#include <set>
#include <vector>

#include "core/localization/localized_string.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "world/outfits/outfit_controller_new.h"

namespace world::outfits {

class OutfitView;

class OutfitContent : public engine::Behaviour {
  KL_COMPONENT(OutfitContent, engine::Behaviour)

 public:
  static inline engine::Ref<OutfitContent> Instance;
  engine::Ref<engine::GameObject> outfitViewPrefab;
  engine::Ref<OutfitControllerNew> outfitController;

  void PopulateContentByType(OutfitType type);
  void PreviewOutfit(const OutfitPreset* preset);
  void WearOutfit(const OutfitPreset* preset);

  void Awake() override { Instance = this; }
  static void Reflect(engine::Reflector<OutfitContent>& r);
};

class OutfitView : public engine::Behaviour {
  KL_COMPONENT(OutfitView, engine::Behaviour)

 public:
  static inline engine::Ref<OutfitView> lastClickedView;

  engine::Ref<engine::Image> outfitIcon;
  engine::Ref<engine::Text> priceLabel;
  engine::Ref<engine::Image> buyPanelImage;
  engine::Color allowedColor = engine::Color::green();
  engine::Color deniedColor = engine::Color::red();
  engine::Ref<engine::GameObject> buyPanel;
  engine::Ref<engine::GameObject> wearPanel;
  engine::Ref<OutfitPreset> outfitPreset;
  bool purchased = false;
  core::localization::LocalizedString localizedBuy{0, "купить", "sotib oling", ""};
  core::localization::LocalizedString localizeSure{0, "точно?", "aniqmi?", ""};

  void Awake() override;
  void FixedUpdate() override;
  void Init(OutfitPreset* preset);
  void ClickListener();
  void SetPriceLabel();
  void SetPurchaseLabel();
  // Whether a purchase of this entry's piece waits for the backend.
  bool Purchasing() const;
  // Whether the shown character wears this entry's piece now.
  bool Worn() const;
  // The wear strip says "worn" on the piece worn now, its own word on the others.
  void ShowWearLabel();
  static constexpr const char* kWornRu = "Надето";

  static void Reflect(engine::Reflector<OutfitView>& r);

 private:
  friend struct PurchaseRun;
  void RequestPurchasing();
  engine::Text* BuyLabel() const;
  engine::Text* WearLabel() const;
  std::string _wearText;  // the wear strip's own word
  bool _wearTextKept = false;

 public:
  // Piece ids whose purchase is on its way: a press meanwhile sends nothing more.
  static std::set<int>& Pending();
};

// A slot's category button.
class OutfitGroupButton : public engine::Behaviour {
  KL_COMPONENT(OutfitGroupButton, engine::Behaviour)

 public:
  OutfitType outfitType = OutfitType::Hat;
  engine::Ref<engine::GameObject> player;

  void Awake() override;
  void Call();
  static void Reflect(engine::Reflector<OutfitGroupButton>& r);
};

}  // namespace world::outfits
