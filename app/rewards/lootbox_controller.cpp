/*
 * Runs one lootbox from closed to opened: a request for the reward, then either the stars or a
 * failure toast. OpenLootBox guards the entry and starts OpenLootBoxAsync, which awaits the
 * backend and then switches the scene objects. Two flags carry the state between presses: opening_
 * covers the time of the request, opened_ stays set after a success. Scene references are tested
 * before use, so a prefab without some of them still works.
 */
#include "app/rewards/lootbox_controller.h"

#include <exception>
#include <string>

#include "core/localization/localized_string.h"
#include "core/rest/rest_client.h"
#include "core/rest/server_requests.h"
#include "core/shell/toaster.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace app::rewards {

KL_REGISTER(LootboxController)

namespace {
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace

void LootboxController::Reflect(engine::Reflector<LootboxController>& r) {
  r.Field("starIcon", &LootboxController::starIcon)
      .Field("starCount", &LootboxController::starCount)
      .Field("lootboxAnimation", &LootboxController::lootboxAnimation)
      .Field("watchAdLabel", &LootboxController::watchAdLabel)
      .Field("watchAdButton", &LootboxController::watchAdButton)
      .Field("closeButton", &LootboxController::closeButton)
      .Field("texts", &LootboxController::texts)
      .Field("openFailedTextId", &LootboxController::openFailedTextId);
  r.Method("OpenLootBox", &LootboxController::OpenLootBox).Method("Close", &LootboxController::Close);
}

void LootboxController::Awake() { Current = this; }

void LootboxController::Start() {
  Show(starIcon, false);
  Show(closeButton, false);
  if (starCount) starCount->gameObject()->SetActive(false);
}

std::string LootboxController::OpenFailedText() const {
  using core::localization::LocalizedDatabase;
  const auto* entry = LocalizedDatabase::LookUp(texts.get(), openFailedTextId, "LootboxController");
  // A missing entry yields the constant Russian text, so the toast has words even without a
  // database.
  if (!entry) return kOpenFailedMessage;  // logged by the look-up
  return core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(*entry);
}

void LootboxController::Close() { engine::Destroy(gameObject()); }

void LootboxController::OpenLootBox() {
  // Both flags are needed: opening_ stops a second request during the await, opened_ stops a
  // second reward after it.
  if (opening_ || opened_) return;
  StartRoutine([this] { return OpenLootBoxAsync(); });
}

engine::Task<void> LootboxController::OpenLootBoxAsync() {
  opening_ = true;
  core::rest::Jsend<int> reply;
  try {
    reply = co_await core::rest::ServerRequests::GetLootboxReward();
  } catch (const std::exception& e) {
    // The exception text takes the place of the status, so a thrown error goes through the same
    // failure branch below as a refused request.
    reply.status = e.what();
  }
  // Cleared before the outcome is judged, so that after a failure the next press gets past the
  // guard in OpenLootBox.
  opening_ = false;
  if (reply.status != core::rest::RestClient::SuccessStatus) {
    engine::Log::Warningf("LootboxController: the reward request failed ({})", reply.status);
    core::shell::Toaster::ShowMessage(OpenFailedText(), core::shell::Toaster::Position::Bottom,
                                      core::shell::Toaster::Time::TwoSecond);
    Show(closeButton, true);
    co_return;
  }
  opened_ = true;
  Show(starIcon, true);
  if (starCount) {
    starCount->gameObject()->SetActive(true);
    starCount->setText(std::to_string(reply.data));
  }
  // The result is ignored: without an animator the stars and the close button still appear.
  if (lootboxAnimation) lootboxAnimation->PlayOpenAnimation();
  Show(watchAdLabel, false);
  Show(watchAdButton, false);
  Show(closeButton, true);
}

}  // namespace app::rewards
