/*
 * Plays pretend adverts on a timer: Show records the placement and an end time, and Tick, handed
 * to the base class as a callback, reports completion once that time has passed.
 */
#include "engine/device/desktop_ads.h"

#include "engine/core/log.h"
#include "engine/time/time.h"

namespace engine {

DesktopAds::DesktopAds() : AdsService([this] { Tick(); }) {}

void DesktopAds::Initialize(const std::string& gameId, bool testMode) {
  if (initialized_) return;
  if (gameId.empty()) Log::Warning("Ads: no advertising game id is configured");
  initialized_ = true;
  Log::Infof("Ads: desktop placeholder adverts (test mode {})", testMode ? "on" : "off");
}

bool DesktopAds::IsReady(const std::string& placement) const {
  // One advert at a time: while any placement is showing, no placement is ready, so a second Show
  // fails.
  return initialized_ && !showing_ && !placement.empty();
}

void DesktopAds::Show(const std::string& placement) {
  if (!IsReady(placement)) {
    PostError("Placement " + placement + " is not ready");
    PostFinished(placement, AdShowResult::Failed);
    return;
  }
  showing_ = placement;
  showEnds_ = Time::realtimeSinceStartup() + kShowSeconds;
  PostStarted(placement);
}

void DesktopAds::Load(const std::string& placement) {
  if (!initialized_) {
    PostError("Ads are not initialised");
    return;
  }
  if (IsReady(placement)) PostReady(placement);
}

void DesktopAds::Tick() {
  if (showing_ && Time::realtimeSinceStartup() >= showEnds_) {
    // The name is read out of showing_, so the reset has to come after this.
    PostFinished(*showing_, AdShowResult::Completed);
    showing_.reset();
  }
}

}  // namespace engine
