#pragma once
// What kind of network the device reports. Desktop: any non-loopback interface that is up and
// has an address counts as a local area network. Tests script the report with an override.
#include <optional>

namespace engine {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

class Reachability {
 public:
  static NetworkReachability Current();
  static bool IsReachable() { return Current() != NetworkReachability::NotReachable; }

  // Replaces the platform report until cleared (tests, debug menus).
  static void SetOverride(std::optional<NetworkReachability> value);
  static std::optional<NetworkReachability> Override();

  // The platform's own report, ignoring any override.
  static NetworkReachability FromPlatform();
};

}  // namespace engine
