#pragma once
// The app's persistent data folder: $XDG_DATA_HOME/<app>, else ~/.local/share/<app>.
// Tests point it at a temporary folder of their own.
#include <filesystem>
#include <string_view>

namespace engine {

class AppData {
 public:
  static constexpr std::string_view kAppName = "kids-lessons";

  // The folder (not created by this call).
  static std::filesystem::path Folder();
  // Creates the folder if needed; false (logged) when that fails.
  static bool EnsureFolder();

  static void SetFolder(std::filesystem::path folder);
  static void ResetFolder();  // back to the platform folder

  // The platform folder for `appName` given the environment values (either may be empty).
  static std::filesystem::path PlatformFolder(std::string_view appName, std::string_view xdgDataHome,
                                              std::string_view home);
};

}  // namespace engine
