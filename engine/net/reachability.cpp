/*
 * Reports the network from the device's own interfaces unless an override is set; nothing is sent,
 * so a given server may still be out of reach.
 */
#include "engine/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

std::optional<NetworkReachability>& OverrideSlot() {
  static std::optional<NetworkReachability> value;
  return value;
}

}  // namespace

NetworkReachability Reachability::Current() {
  // Tests whether an override is present, not its value, so a forced NotReachable counts too.
  if (auto o = OverrideSlot()) return *o;
  return FromPlatform();
}

void Reachability::SetOverride(std::optional<NetworkReachability> value) { OverrideSlot() = value; }

std::optional<NetworkReachability> Reachability::Override() { return OverrideSlot(); }

NetworkReachability Reachability::FromPlatform() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    Log::Warningf("network interfaces cannot be listed ({}); reporting no network", std::strerror(errno));
    return NetworkReachability::NotReachable;
  }
  bool lan = false;
  for (ifaddrs* a = list; a != nullptr && !lan; a = a->ifa_next) {
    if (a->ifa_addr == nullptr) continue;
    int family = a->ifa_addr->sa_family;
    // An interface can also be listed with a link-layer address, which does not count.
    if (family != AF_INET && family != AF_INET6) continue;
    unsigned flags = a->ifa_flags;
    // An enabled interface without a working link is up but not running, so both flags are
    // required.
    lan = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return lan ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
