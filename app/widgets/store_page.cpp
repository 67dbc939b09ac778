/*
 * Failure shows only in the log: the caller gets no result, whether the address was empty or the
 * platform refused it.
 */
#include "app/widgets/store_page.h"

#include "engine/core/log.h"
#include "engine/device/device.h"

namespace app::widgets {

void OpenStorePage(const std::string& url) {
  if (url.empty()) {
    engine::Log::Error("store page: no address is configured");
    return;
  }
  if (!engine::Device::Platform().OpenUrl(url)) engine::Log::Warningf("store page: could not open {}", url);
}

}  // namespace app::widgets
