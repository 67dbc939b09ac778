/*
 * Fetches the coin count and writes it into the text label beside it. Enabling the object or
 * calling UpdateScore starts a request, and UpdateScoreAsync changes the label only after checking
 * the reply. A failure leaves the previous text standing.
 */
#include "app/rewards/player_score.h"

#include <exception>
#include <string>

#include "core/rest/api_url.h"
#include "core/rest/rest_client.h"
#include "engine/core/log.h"

namespace app::rewards {

KL_REGISTER(PlayerScore)

void PlayerScore::Reflect(engine::Reflector<PlayerScore>& r) { r.Method("UpdateScore", &PlayerScore::UpdateScore); }

void PlayerScore::Awake() {
  Instance = this;
  // Looked up once and kept for the replies; without a label requests still run, but their result
  // is not displayed.
  label_ = GetComponent<engine::Text>();
  if (!label_) engine::Log::Errorf("PlayerScore on {}: no text label on the object", name());
}

void PlayerScore::OnEnable() { UpdateScore(); }

void PlayerScore::UpdateScore() {
  if (!gameObject()->activeInHierarchy() || !enabled()) return;  // OnEnable asks again
  StartRoutine([this] { return UpdateScoreAsync(); });
}

engine::Task<void> PlayerScore::UpdateScoreAsync() {
  // The envelope, not ServerRequests::GetCoins: the status decides whether the label changes.
  core::rest::Jsend<int> reply;
  try {
    // An exception ends the routine here, so the status check below deals only with replies that
    // arrived.
    reply = co_await core::rest::RestClient::GetAsync<int>(core::rest::ApiUrl::GetCoins());
  } catch (const std::exception& e) {
    engine::Log::Warningf("PlayerScore: the coins request failed: {}", e.what());
    co_return;
  }
  if (reply.status != core::rest::RestClient::SuccessStatus) {
    engine::Log::Infof("PlayerScore: coins not updated ({})", reply.status);
    co_return;
  }
  if (label_) label_->setText(std::to_string(reply.data));
}

}  // namespace app::rewards
