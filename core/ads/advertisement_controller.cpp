/*
 * Connects the advertising service with the game's rewards and puts up the lootbox offer. Init
 * registers a controller as the service's listener; a request to show a placement goes out through
 * static methods, and its outcome comes back to that controller, which calls the matching hook.
 * The offer is a coroutine that waits, checks that its scene is still there and that an ad is
 * ready, and then instantiates a template. The hooks, the listener and the time of the last offer
 * are static, so the hooks must be set before a reward arrives.
 */
#include "core/ads/advertisement_controller.h"

#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"

namespace core::ads {

namespace {

template <class F>
void CallHook(const F& hook, const char* name, auto&&... args) {
  // Calling an empty std::function throws, so an unset hook is reported in the log instead.
  if (hook)
    hook(args...);
  else
    engine::Log::Warningf("advertising: no {} is set, the reward is lost", name);
}

// A null object or a null list entry counts as no match, and an empty list gives false.
bool UnderAny(const engine::GameObject* g, const std::vector<engine::GameObject*>& lootboxes) {
  for (const engine::GameObject* lb : lootboxes)
    if (g && lb && g->IsChildOf(lb)) return true;
  return false;
}

}  // namespace

void AdvertisementController::Init() {
  engine::AdsService& ads = engine::Device::Ads();
  // The service may have been replaced since (tests); only then is the old one gone.
  if (instance_ && registeredWith_ == &ads) ads.RemoveListener(instance_.get());
  // The assignment destroys the previous controller, so its pointer has to be out of the service's
  // listeners by now.
  instance_ = std::make_unique<AdvertisementController>();
  // Added before Initialize, so that whatever the service reports while starting up already has a
  // listener.
  ads.AddListener(instance_.get());
  registeredWith_ = &ads;
  if (!ads.IsInitialized()) {
    const engine::Settings& s = engine::Settings::Current();
    ads.Initialize(s.adsGameId, s.adsTestMode);
  }
}

void AdvertisementController::ShowVideoAd(const std::string& adPlacement) {
  engine::AdsService& ads = engine::Device::Ads();
  if (ads.IsReady(adPlacement)) {
    ads.Show(adPlacement);
    return;
  }
  // The toast is optional: with no hook set the load is still requested.
  if (showMessage) showMessage(NotLoadedMessage);
  ads.Load(adPlacement);
}

void AdvertisementController::LoadLootbox() { LoadLootboxAsync().Forget(); }

engine::Task<void> AdvertisementController::LoadLootboxAsync() {
  // Taken before the wait as Refs, which test false once their object is gone; comparing them
  // afterwards shows whether the scene was replaced.
  std::vector<engine::Ref<engine::Canvas>> canvases;
  for (engine::Canvas* c : engine::GameObject::FindObjectsOfType<engine::Canvas>())
    if (c->isActiveAndEnabled()) canvases.emplace_back(c);
  engine::Ref<engine::Camera> camera = engine::Camera::main();
  if (!camera) camera = engine::GameObject::FindObjectOfType<engine::Camera>();
  // Remembered because an empty camera after the wait could also mean that there was none to begin
  // with, and such a scene may still get its offer.
  const bool hadCamera = static_cast<bool>(camera);
  const bool hadCanvases = !canvases.empty();

  co_await engine::Delay(LootboxDelayMs);

  // The scene changed during the wait (the exit button right after the post): drop the offer.
  bool anyCanvas = false;
  // One surviving canvas is enough to go on; with several at the start, losing some does not drop
  // the offer.
  for (const auto& c : canvases) anyCanvas = anyCanvas || static_cast<bool>(c);
  if ((hadCamera && !camera) || (hadCanvases && !anyCanvas)) {
    engine::Log::Info("Lootbox offer dropped: the scene changed");
    co_return;
  }

  if (!engine::Device::Ads().IsReady(LootBoxRewardedAd)) co_return;
  const std::vector<engine::GameObject*> lootboxes = findLootboxes ? findLootboxes() : std::vector<engine::GameObject*>{};
  const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
  // The stored time is truncated to whole seconds: an offer put up at 42.9 is kept as 42, so the
  // next can come once the clock is past 52. The initial 0 also rules out an offer in the first
  // ten seconds.
  if (!(now - static_cast<float>(lastLootboxTime) > LootboxIntervalSeconds) || !lootboxes.empty()) co_return;

  if (camera) {
    const engine::GameObject* cameraObject = camera->gameObject();
    for (auto& c : canvases) {
      if (!c || UnderAny(c->gameObject(), lootboxes) || UnderAny(cameraObject, lootboxes)) continue;
      c->renderMode = engine::RenderMode::ScreenSpaceCamera;
      c->worldCamera = engine::Ref<engine::Component>(camera.get());
    }
  }

  engine::GameObject* original = engine::Resources::Load<engine::GameObject>(LootboxTemplate);
  if (!original) {
    engine::Log::Errorf("Lootbox offer: the template \"{}\" is missing", LootboxTemplate);
    co_return;
  }
  engine::Instantiate(original);
  // Set last, so a run that returned early, for instance on a missing template, does not start the
  // interval.
  lastLootboxTime = static_cast<int>(engine::Time::realtimeSinceStartup());
}

void AdvertisementController::Reset() {
  // Compares addresses before using the pointer, since a service that has been replaced may no
  // longer exist.
  if (instance_ && registeredWith_ == &engine::Device::Ads()) registeredWith_->RemoveListener(instance_.get());
  instance_.reset();
  registeredWith_ = nullptr;
  lastLootboxTime = 0;
}

void AdvertisementController::OnAdReady(const std::string&) {}

void AdvertisementController::OnAdError(const std::string& message) {
  engine::Log::Warning(std::string(ErrorPrefix) + message);
}

void AdvertisementController::OnAdStarted(const std::string&) {}

// A result other than Completed gives nothing, and neither does a placement without a branch here,
// such as Video.
void AdvertisementController::OnAdFinished(const std::string& placement, engine::AdShowResult result) {
  // A stale controller that is still registered somewhere never rewards a second time.
  if (this != instance_.get() || result != engine::AdShowResult::Completed) return;
  if (placement == RewardedVideo)
    CallHook(addLife, "addLife", RewardedLives);
  else if (placement == LootBoxRewardedAd)
    CallHook(openLootBox, "openLootBox");
  else if (placement == RouleteRewardedAd)
    CallHook(turnWheel, "turnWheel");
}

}  // namespace core::ads
