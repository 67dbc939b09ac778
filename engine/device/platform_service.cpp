/*
 * Decides which addresses may be opened and keeps the frame pacing values within their ranges.
 */
#include "engine/device/platform_service.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace engine {

bool PlatformService::IsOpenableUrl(std::string_view url) {
  std::string_view rest;
  auto hasScheme = [&](std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    // Just the address is lowered, so the scheme passed in must be lower case.
    for (size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    rest = url.substr(scheme.size());
    return true;
  };
  if (!hasScheme("https://") && !hasScheme("http://")) return false;
  for (char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) return false;
  }
  // Without a separator hostEnd is npos and the whole rest is the authority.
  const size_t hostEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, hostEnd);
  // Text up to the last @ is dropped: user@host:80 becomes host:80 and passes, while user@:80
  // becomes :80 and fails.
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  return !authority.empty() && authority[0] != ':';
}

void PlatformService::SetTargetFrameRate(int fps) { targetFrameRate_ = fps <= 0 ? kDefaultFrameRate : fps; }

void PlatformService::SetVSyncCount(int count) {
  if (count < 0 || count > 4) Log::Warningf("Platform: vsync count {} is out of 0..4; clamped", count);
  vSyncCount_ = std::clamp(count, 0, 4);
}

}  // namespace engine
