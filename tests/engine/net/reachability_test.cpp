/*
 * Checks that an override decides what Current() and IsReachable() report, and that clearing it
 * brings the platform's own answer back.
 */
#include "engine/net/reachability.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Reachability, OverrideReplacesThePlatformReportUntilCleared) {
  const NetworkReachability all[] = {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                                     NetworkReachability::ReachableViaLocalAreaNetwork};
  for (auto value : all) {
    Reachability::SetOverride(value);
    EXPECT_EQ(Reachability::Current(), value);
    EXPECT_EQ(Reachability::IsReachable(), value != NetworkReachability::NotReachable);
  }
  // The override is set through static calls and outlives this test's objects, so leaving it in
  // place would affect later tests in the same program.
  Reachability::SetOverride(std::nullopt);
  EXPECT_FALSE(Reachability::Override().has_value());
  EXPECT_EQ(Reachability::Current(), Reachability::FromPlatform());
  // A desktop reports no carrier data.
  EXPECT_NE(Reachability::FromPlatform(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

}  // namespace
}  // namespace engine
