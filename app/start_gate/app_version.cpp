/*
 * Parses both versions before comparing them, so unreadable text gives none instead of a refusal;
 * equal numbers pass, as 1.4 >= 1.4.
 */
#include "app/start_gate/app_version.h"

#include "engine/text/invariant_number.h"

namespace app::start_gate {

std::optional<bool> IsAppVersionValid(std::string_view appVersion, std::string_view backendVersion) {
  const auto app = engine::text::ParseInvariantDouble(appVersion);
  const auto backend = engine::text::ParseInvariantDouble(backendVersion);
  if (!app || !backend) return std::nullopt;
  return *app >= *backend;
}

}  // namespace app::start_gate
