#pragma once
// Scriptable platform for tests: kind and version are set by the test; opened addresses and
// vibrations are recorded.
#include <string>
#include <vector>

#include "engine/device/platform_service.h"

namespace engine {

class FakePlatform : public PlatformService {
 public:
  PlatformKind Kind() const override { return kind_; }
  std::string AppVersion() const override { return version_; }
  // Records every request; answers as the real opener would.
  bool OpenUrl(std::string_view url) override {
    opened_.emplace_back(url);
    return IsOpenableUrl(url);
  }
  void Vibrate() override { ++vibrations_; }

  void SetKind(PlatformKind kind) { kind_ = kind; }
  void SetAppVersion(std::string version) { version_ = std::move(version); }

  const std::vector<std::string>& OpenedUrls() const { return opened_; }
  int Vibrations() const { return vibrations_; }

 private:
  PlatformKind kind_ = PlatformKind::Desktop;
  std::string version_ = "1.0";
  std::vector<std::string> opened_;
  int vibrations_ = 0;
};

}  // namespace engine
