#pragma once
// Desktop platform: addresses open in the user's browser through xdg-open, started directly
// (never through a shell) with the address as its single argument; vibration does nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/device/platform_service.h"

namespace engine {

class DesktopPlatform : public PlatformService {
 public:
  // Starts a program with these arguments (argv[0] is the program); false when it could not.
  using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

  explicit DesktopPlatform(std::string appVersion, Spawner spawner = {});

  PlatformKind Kind() const override { return PlatformKind::Desktop; }
  std::string AppVersion() const override { return appVersion_; }
  bool OpenUrl(std::string_view url) override;
  void Vibrate() override {}

  // posix_spawnp without a shell; the child is reaped in the background.
  static bool SpawnDetached(const std::vector<std::string>& argv);

 private:
  std::string appVersion_;
  Spawner spawner_;
};

}  // namespace engine
