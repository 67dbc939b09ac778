#pragma once
// The advertising service: initialise with the app's game id, test and load placements,
// show them. Listener callbacks are queued and delivered at the start of a frame on the main
// thread, to every listener registered at that moment.
#include <functional>
#include <string>
#include <vector>

#include "engine/device/main_thread_queue.h"

namespace engine {

enum class AdShowResult { Failed, Skipped, Completed };

class AdsListener {
 public:
  virtual ~AdsListener() = default;
  virtual void OnAdReady(const std::string& /*placement*/) {}
  virtual void OnAdError(const std::string& /*message*/) {}
  virtual void OnAdStarted(const std::string& /*placement*/) {}
  virtual void OnAdFinished(const std::string& /*placement*/, AdShowResult /*result*/) {}
};

class AdsService {
 public:
  AdsService();
  virtual ~AdsService() = default;
  AdsService(const AdsService&) = delete;
  AdsService& operator=(const AdsService&) = delete;

  virtual bool IsInitialized() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady(const std::string& placement) const = 0;
  virtual void Show(const std::string& placement) = 0;
  virtual void Load(const std::string& placement) = 0;

  // A listener registered twice is called once; remove it before it dies.
  void AddListener(AdsListener* listener);
  void RemoveListener(AdsListener* listener);
  size_t ListenerCount() const { return listeners_.size(); }

  // Delivers queued callbacks now (the frame hook does this every frame).
  void DeliverPending() { queue_.RunPending(); }

 protected:
  explicit AdsService(std::function<void()> everyFrame);

  void PostReady(std::string placement);
  void PostError(std::string message);
  void PostStarted(std::string placement);
  void PostFinished(std::string placement, AdShowResult result);

 private:
  void Broadcast(const std::function<void(AdsListener&)>& call);

  std::vector<AdsListener*> listeners_;
  MainThreadQueue queue_;
};

}  // namespace engine
