#pragma once
// Desktop stand-in for the advertising service: every placement is ready once initialised;
// a shown placement "plays" for a second of real time, then finishes as completed.
#include <optional>
#include <string>

#include "engine/device/ads_service.h"

namespace engine {

class DesktopAds : public AdsService {
 public:
  static constexpr double kShowSeconds = 1.0;

  DesktopAds();

  bool IsInitialized() const override { return initialized_; }
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement) override;
  void Load(const std::string& placement) override;

 private:
  void Tick();

  bool initialized_ = false;
  std::optional<std::string> showing_;
  double showEnds_ = 0;
};

}  // namespace engine
