/*
 * Runs a prize wheel whose result comes from the backend, not from the animation. TurnWheel starts
 * a routine that asks for a sector and turns it into a final angle; Update then eases the circle
 * there frame by frame and hands over to GivePrize, which finds the prize text by the angle the
 * wheel rests at. Two flags carry the state: asking_ during the request and _isStarted during the
 * rotation. OK puts the button back for another turn.
 */
#include "app/rewards/fortune_wheel_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/ads/advertisement_controller.h"
#include "core/localization/localized_string.h"
#include "core/rest/server_requests.h"
#include "core/shell/window_creator.h"
#include "app/rewards/player_score.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"

namespace app::rewards {

KL_REGISTER(FortuneWheelManager)

namespace {
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace

void FortuneWheelManager::Reflect(engine::Reflector<FortuneWheelManager>& r) {
  r.Field("TurnButton", &FortuneWheelManager::TurnButton)
      .Field("Circle", &FortuneWheelManager::Circle)
      .Field("particle_1", &FortuneWheelManager::particle_1)
      .Field("particle_2", &FortuneWheelManager::particle_2)
      .Field("text", &FortuneWheelManager::text)
      .Field("panelForText", &FortuneWheelManager::panelForText)
      .Field("database", &FortuneWheelManager::database)
      .Field("wheelWindow", &FortuneWheelManager::wheelWindow);
  r.Method("ShowRewardedAd", &FortuneWheelManager::ShowRewardedAd);
  r.Method("OK", &FortuneWheelManager::OK);
  r.Method("Destroy", &FortuneWheelManager::Destroy);
  r.Method("Activate", &FortuneWheelManager::Activate);
}

// The ad wiring reaches the wheel through this pointer; the last wheel to wake takes it over.
void FortuneWheelManager::Awake() { Current = this; }

void FortuneWheelManager::Start() {
  Show(particle_1, false);
  Show(particle_2, false);
  if (text) text->gameObject()->SetActive(false);
  Show(panelForText, false);
}

std::optional<float> FortuneWheelManager::AngleOfSector(int sector, const std::array<float, 6>& sectorsAngles) {
  if (sector == kFixedSector) return 0.0f;
  // Sectors 1 to 6 map to indexes 0 to 5; a number outside them has no angle, and the turn is then
  // dropped.
  if (sector >= 1 && sector <= 6) return sectorsAngles[static_cast<size_t>(sector - 1)];
  return std::nullopt;
}

std::optional<int> FortuneWheelManager::PrizeTextIdOf(float restAngle) {
  struct Entry {
    float rest;
    int id;
  };
  static constexpr Entry kTable[] = {{-60, 37}, {-180, 38}, {-120, 39}, {-300, 40}, {-240, 41}, {0, 43}};
  // Exact comparison works because whole-degree angles of this size are exact in a float and fmod
  // adds no rounding. A turn to 0 degrees rests at -0.0, which still equals 0 and gives 43.
  for (const Entry& e : kTable)
    if (restAngle == e.rest) return e.id;
  return std::nullopt;
}

// Eases in and out: 0 gives 0, 0.5 gives 0.5 and 1 gives 1, with no speed at either end.
float FortuneWheelManager::Smootherstep(float t) { return t * t * t * (t * (6 * t - 15) + 10); }

void FortuneWheelManager::ShowRewardedAd() {
  core::ads::AdvertisementController::ShowVideoAd(core::ads::AdvertisementController::RouleteRewardedAd);
}

void FortuneWheelManager::TurnWheel() {
  // Both flags are needed: during the request the wheel stands still and Update leaves the button
  // enabled, so only asking_ stops a second request.
  if (_isStarted || asking_) {
    engine::Log::Info("FortuneWheelManager: a turn is already under way");
    return;
  }
  StartRoutine([this] { return TurnWheelAsync(); });
}

engine::Task<int> FortuneWheelManager::Spin() {
  core::rest::Jsend<int> reply = co_await core::rest::ServerRequests::SpinRoulette();
  co_return reply.data;
}

engine::Task<std::optional<float>> FortuneWheelManager::GetRandomItem() {
  const int sector = co_await Spin();
  const std::optional<float> angle = AngleOfSector(sector, _sectorsAngles);
  if (!angle) engine::Log::Warningf("FortuneWheelManager: sector {} is not on the wheel; no turn", sector);
  co_return angle;
}

engine::Task<void> FortuneWheelManager::TurnWheelAsync() {
  asking_ = true;
  Show(particle_1, false);
  Show(particle_2, false);
  if (text) text->gameObject()->SetActive(false);
  Show(panelForText, false);
  _currentLerpRotationTime = 0;
  _sectorsAngles = kSectorsAngles;
  std::optional<float> angle;
  try {
    angle = co_await GetRandomItem();
  } catch (const std::exception& e) {
    // The angle stays empty, so a failed request ends below just like an unknown sector, with
    // asking_ cleared and a new turn possible.
    engine::Log::Warningf("FortuneWheelManager: the spin request failed: {}", e.what());
  }
  asking_ = false;
  if (!angle) co_return;
  // No co_await lies between clearing asking_ and this line, so no other turn can slip in. The
  // final angle is set before the next Update reads it.
  _isStarted = true;
  // Negative, with the full turns added on: a sector at 60 degrees and N turns give -(60 + 360N).
  _finalAngle = -(*angle + static_cast<float>(kFullTurns) * 360.0f);
}

void FortuneWheelManager::SetWheelAngle(float z) {
  if (!Circle) return;
  engine::Transform* t = Circle->transform();
  // Only z is replaced, so a tilt of the circle about the other axes survives.
  engine::Vector3 e = t->eulerAngles();
  e.z = z;
  t->setEulerAngles(e);
}

void FortuneWheelManager::Update() {
  const bool turning = _isStarted;
  if (TurnButton) {
    TurnButton->setInteractable(!turning);
    if (auto* image = TurnButton->GetComponent<engine::Image>()) image->color = engine::Color(1, 1, 1, turning ? 0.5f : 1.0f);
  }
  if (!turning) return;
  _currentLerpRotationTime += static_cast<float>(engine::Time::deltaTime());
  const bool atEnd = Circle && Circle->transform()->eulerAngles().z == _finalAngle;
  bool ended = false;
  // Capping the time makes t exactly 1, so the last placement lands on the final angle however
  // long the frame was. Without a Circle, time alone ends the turn.
  if (_currentLerpRotationTime > kTurnSeconds || atEnd) {
    _currentLerpRotationTime = kTurnSeconds;
    _isStarted = false;
    ended = true;
  }
  const float t = _currentLerpRotationTime / kTurnSeconds;
  const float s = std::clamp(Smootherstep(t), 0.0f, 1.0f);
  // The rest angle is only taken after this turn's placement: the ease runs from the old one.
  SetWheelAngle(_startAngle + (_finalAngle - _startAngle) * s);
  if (ended) {
    // Strips the full turns but keeps the sign: -(60 + 360N) becomes -60. The next turn starts
    // from there without a jump, and GivePrize reads this value, so it must run afterwards.
    _startAngle = std::fmod(_finalAngle, 360.0f);
    Show(particle_1, true);
    Show(particle_2, true);
    GivePrize();
  }
}

void FortuneWheelManager::GivePrize() {
  if (text) text->gameObject()->SetActive(true);
  Show(panelForText, true);
  // Hidden until OK shows it again, so the player closes the prize before turning again with it.
  if (TurnButton) TurnButton->gameObject()->SetActive(false);
  const std::optional<int> id = PrizeTextIdOf(_startAngle);
  // With no matching prize or no text the panel is already open, but no prize text is written.
  if (!id || !text) return;
  const core::localization::LocalizedString* entry =
      core::localization::LocalizedDatabase::LookUp(database.get(), *id, "FortuneWheelManager on " + name());
  if (entry) text->setText(core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(*entry));
}

void FortuneWheelManager::Activate(bool b) { Show(wheelWindow, b); }

void FortuneWheelManager::OK() {
  if (text) text->gameObject()->SetActive(false);
  Show(panelForText, false);
  if (TurnButton) TurnButton->gameObject()->SetActive(true);
  Show(wheelWindow, false);
  // The score is refreshed once the prize is dismissed, not when the wheel stops.
  if (PlayerScore::Instance) PlayerScore::Instance->UpdateScore();
}

void FortuneWheelManager::Destroy() {
  // Input is released first, and only if a handler is set.
  if (core::shell::WindowCreator::onUnlockInput) core::shell::WindowCreator::onUnlockInput();
  engine::Destroy(gameObject());
}

}  // namespace app::rewards
