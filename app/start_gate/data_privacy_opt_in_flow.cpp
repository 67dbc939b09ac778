/*
 * Fills a switch set with startup initialisation, analytics, device statistics and performance
 * reporting all false, then hands it to the platform.
 */
#include "app/start_gate/data_privacy_opt_in_flow.h"

#include "engine/device/device.h"

namespace app::start_gate {

void DataPrivacyOptInFlow::InitStepOne() {
  engine::AnalyticsSwitches off;
  off.initializeOnStartup = false;
  off.analytics = false;
  off.deviceStats = false;
  off.performanceReporting = false;
  engine::Device::Platform().SetAnalytics(off);
}

}  // namespace app::start_gate
