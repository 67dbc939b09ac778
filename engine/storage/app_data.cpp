/*
 * Decides where the app keeps its data: a folder set by SetFolder wins, otherwise the environment
 * decides. The mutex guards that override, so reads and writes of it must hold the lock.
 */
#include "engine/storage/app_data.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}

std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

// Unset and empty look alike to the caller. The view points into the environment, so it must be
// used before that changes.
std::string_view Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string_view(v) : std::string_view();
}

}  // namespace

// A relative "data" with home "/home/u" gives /home/u/.local/share/<app>; with no home either, the
// temporary folder is used.
std::filesystem::path AppData::PlatformFolder(std::string_view appName, std::string_view xdgDataHome,
                                              std::string_view home) {
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
  if (!xdgDataHome.empty() && std::filesystem::path(xdgDataHome).is_absolute()) {
    return std::filesystem::path(xdgDataHome) / appName;
  }
  if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / appName;
  return std::filesystem::temp_directory_path() / appName;
}

std::filesystem::path AppData::Folder() {
  {
    std::lock_guard lock(Mutex());
    // The copy is made while the lock is still held.
    if (Override()) return *Override();
  }
  return PlatformFolder(kAppName, Env("XDG_DATA_HOME"), Env("HOME"));
}

bool AppData::EnsureFolder() {
  const auto folder = Folder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Only the error code counts: create_directories also returns false when the folder already
  // exists.
  if (ec) {
    Log::Errorf("Cannot create the app data folder {}: {}", folder.string(), ec.message());
    return false;
  }
  return true;
}

void AppData::SetFolder(std::filesystem::path folder) {
  std::lock_guard lock(Mutex());
  Override() = std::move(folder);
}

void AppData::ResetFolder() {
  std::lock_guard lock(Mutex());
  Override().reset();
}

}  // namespace engine
