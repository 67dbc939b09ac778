#pragma once
// The lootbox put up after a lesson: opened after its rewarded advert, it asks the backend for
// the stars won and shows them. A request that fails shows a toast and leaves the box closed and
// openable again (no "0 stars" prize). Once an open has been tried, failed or not, the close
// button lets the child take the overlay away and go on.
#include <string>

#include "app/rewards/lootbox_animation.h"
#include "core/localization/localized_database.h"
#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace app::rewards {

class LootboxController : public engine::Behaviour {
  KL_COMPONENT(LootboxController, engine::Behaviour)

 public:
  // The failure toast's Russian text: shown when the text database lacks its entry.
  static constexpr const char* kOpenFailedMessage = "Не удалось открыть сундук, попробуйте ещё раз";

  // The lootbox that woke last.
  static inline engine::Ref<LootboxController> Current;

  engine::Ref<engine::GameObject> starIcon;
  engine::Ref<engine::Text> starCount;
  engine::Ref<LootBoxAnimation> lootboxAnimation;
  engine::Ref<engine::GameObject> watchAdLabel;
  engine::Ref<engine::GameObject> watchAdButton;
  engine::Ref<engine::GameObject> closeButton;  // hidden until an open was tried
  // The failure toast, in the current language.
  engine::Ref<core::localization::LocalizedDatabase> texts;
  int openFailedTextId = 0;

  // The failure toast's text in the current language.
  std::string OpenFailedText() const;

  void Awake() override;
  void Start() override;
  // Started and not awaited; ignored while a request is under way or once opened.
  void OpenLootBox();
  bool opened() const { return opened_; }
  // Removes the lootbox (the close button's press).
  void Close();

  static void Reflect(engine::Reflector<LootboxController>& r);

 private:
  engine::Task<void> OpenLootBoxAsync();
  bool opening_ = false;
  bool opened_ = false;
};

}  // namespace app::rewards
