#pragma once
// The app's only contact with the advertising service: initialises it, shows placements, turns
// a rewarded placement watched to the end into its reward, and puts up the lootbox offer after
// a finished lesson. The rewards and the toast live in modules built on this one; they reach
// them through the hooks below, which those modules set.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/game_object.h"
#include "engine/device/ads_service.h"

namespace core::ads {

class AdvertisementController : public engine::AdsListener {
 public:
  static constexpr const char* Video = "video";
  static constexpr const char* RewardedVideo = "rewardedVideo";
  static constexpr const char* LootBoxRewardedAd = "LootBoxRewardedAd";
  static constexpr const char* RouleteRewardedAd = "RouleteRewardedAd";
  static constexpr const char* NotLoadedMessage = "Реклама ещё не загрузилась";
  static constexpr const char* LootboxTemplate = "Lootbox Group";
  static constexpr const char* ErrorPrefix = "AdError: ";
  static constexpr int LootboxDelayMs = 3000;
  static constexpr float LootboxIntervalSeconds = 10.0f;
  static constexpr int RewardedLives = 2;

  // Text toast at the bottom for one second (Toaster.ShowMessage, Bottom, OneSecond).
  static inline std::function<void(const std::string& text)> showMessage;
  // PlayerLives.Instance.AddLife(n).
  static inline std::function<void(int lives)> addLife;
  // LootboxController.Current.OpenLootBox().
  static inline std::function<void()> openLootBox;
  // FortuneWheelManager.Current.TurnWheel().
  static inline std::function<void()> turnWheel;
  // The objects of every lootbox (LootboxController) in the scenes; unset: none.
  static inline std::function<std::vector<engine::GameObject*>()> findLootboxes;

  // Real time since start-up, truncated, when the last lootbox was put up; 0 at process start.
  static inline int lastLootboxTime = 0;

  // The controller made by the last Init; null before.
  static AdvertisementController* Instance() { return instance_.get(); }

  // Makes a new controller the service's one listener (an earlier controller's registration is
  // replaced, so a finished placement rewards once) and initialises the service when needed.
  static void Init();
  // Ready: shows it. Otherwise the "not loaded" toast and a load request; the press is not kept.
  static void ShowVideoAd(const std::string& adPlacement);
  // The lootbox offer, started and not awaited.
  static void LoadLootbox();
  static engine::Task<void> LoadLootboxAsync();

  // Tests: unregisters and drops the controller, and forgets the last lootbox time.
  static void Reset();

  void OnAdReady(const std::string& placement) override;
  void OnAdError(const std::string& message) override;
  void OnAdStarted(const std::string& placement) override;
  void OnAdFinished(const std::string& placement, engine::AdShowResult result) override;

 private:
  static inline std::unique_ptr<AdvertisementController> instance_;
  static inline engine::AdsService* registeredWith_ = nullptr;
};

}  // namespace core::ads
