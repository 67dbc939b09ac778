/*
 * Turns advertising events into queued closures and, when the queue runs, passes each one to the
 * listeners. The listeners are plain pointers that the service does not own.
 */
#include "engine/device/ads_service.h"

#include <algorithm>

namespace engine {

AdsService::AdsService() = default;

AdsService::AdsService(std::function<void()> everyFrame) : queue_(std::move(everyFrame)) {}

void AdsService::AddListener(AdsListener* listener) {
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

// Does nothing for a listener that was not added.
void AdsService::RemoveListener(AdsListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void AdsService::Broadcast(const std::function<void(AdsListener&)>& call) {
  // A listener may add or remove listeners from its callback: walk a copy and skip the removed.
  const auto snapshot = listeners_;
  // If one listener's callback removes another, the second is still in the copy but is not called.
  // One added during the walk first hears the next event.
  for (AdsListener* l : snapshot)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) call(*l);
}

// The closure owns the string, so the caller's text need not last until delivery.
void AdsService::PostReady(std::string placement) {
  queue_.Post([this, p = std::move(placement)] { Broadcast([&](AdsListener& l) { l.OnAdReady(p); }); });
}

void AdsService::PostError(std::string message) {
  queue_.Post([this, m = std::move(message)] { Broadcast([&](AdsListener& l) { l.OnAdError(m); }); });
}

void AdsService::PostStarted(std::string placement) {
  queue_.Post([this, p = std::move(placement)] { Broadcast([&](AdsListener& l) { l.OnAdStarted(p); }); });
}

void AdsService::PostFinished(std::string placement, AdShowResult result) {
  queue_.Post([this, p = std::move(placement), result] { Broadcast([&](AdsListener& l) { l.OnAdFinished(p, result); }); });
}

}  // namespace engine
