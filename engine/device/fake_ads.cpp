/*
 * Replays scripted advert outcomes: Show and Load note the request, look up the placement's
 * scripted state and post the matching callbacks.
 */
#include "engine/device/fake_ads.h"

namespace engine {

void FakeAds::Initialize(const std::string& gameId, bool testMode) {
  initCalls_.push_back({gameId, testMode});
  initialized_ = true;
}

bool FakeAds::IsReady(const std::string& placement) const {
  auto it = ready_.find(placement);
  // A placement without an entry in ready_ counts as not ready.
  return initialized_ && it != ready_.end() && it->second;
}

void FakeAds::Show(const std::string& placement) {
  // Recorded before the readiness check, so refused shows are listed too.
  shown_.push_back(placement);
  if (!IsReady(placement)) {
    PostError("Placement " + placement + " is not ready");
    PostFinished(placement, AdShowResult::Failed);
    return;
  }
  auto it = results_.find(placement);
  PostStarted(placement);
  PostFinished(placement, it == results_.end() ? AdShowResult::Completed : it->second);
}

void FakeAds::Load(const std::string& placement) {
  loaded_.push_back(placement);
  if (IsReady(placement)) PostReady(placement);
}

}  // namespace engine
