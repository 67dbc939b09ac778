#pragma once
// Scriptable advertising service for tests: readiness and show results per placement, every
// call recorded. Callbacks go through the same main-thread queue as the real service.
#include <map>
#include <string>
#include <vector>

#include "engine/device/ads_service.h"

namespace engine {

class FakeAds : public AdsService {
 public:
  struct InitCall {
    std::string gameId;
    bool testMode = false;
  };

  bool IsInitialized() const override { return initialized_; }
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placement) const override;
  // Ready: started, then finished with the scripted result (Completed unless set).
  // Not ready or not initialised: an error, then finished as failed.
  void Show(const std::string& placement) override;
  // Records the request; a ready placement reports ready.
  void Load(const std::string& placement) override;

  void SetInitialized(bool value) { initialized_ = value; }
  void SetReady(const std::string& placement, bool ready) { ready_[placement] = ready; }
  void SetResult(const std::string& placement, AdShowResult result) { results_[placement] = result; }

  // Callbacks as the service would send them, delivered at the next frame.
  void EmitReady(const std::string& placement) { PostReady(placement); }
  void EmitError(const std::string& message) { PostError(message); }
  void EmitStarted(const std::string& placement) { PostStarted(placement); }
  void EmitFinished(const std::string& placement, AdShowResult result) { PostFinished(placement, result); }

  const std::vector<InitCall>& InitCalls() const { return initCalls_; }
  const std::vector<std::string>& Shown() const { return shown_; }
  const std::vector<std::string>& Loaded() const { return loaded_; }

 private:
  bool initialized_ = false;
  std::map<std::string, bool> ready_;
  std::map<std::string, AdShowResult> results_;
  std::vector<InitCall> initCalls_;
  std::vector<std::string> shown_;
  std::vector<std::string> loaded_;
};

}  // namespace engine
