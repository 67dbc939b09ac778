/*
 * Opens web addresses by starting a separate program: OpenUrl checks the address, then hands the
 * command to the stored spawner, which is SpawnDetached unless the constructor was given another.
 */
#include "engine/device/desktop_platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

DesktopPlatform::DesktopPlatform(std::string appVersion, Spawner spawner)
    : appVersion_(std::move(appVersion)), spawner_(spawner ? std::move(spawner) : Spawner(SpawnDetached)) {}

bool DesktopPlatform::OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Error(url.empty() ? "Platform: no address to open" : "Platform: refused to open an address that is not http(s)");
    return false;
  }
  if (!spawner_({"xdg-open", std::string(url)})) {
    Log::Error("Platform: could not start xdg-open");
    return false;
  }
  return true;
}

bool DesktopPlatform::SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow argv's strings, which outlive the spawn call; the list must end in a null
  // pointer.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    Log::Errorf("Platform: cannot start {}: {}", argv[0], std::strerror(rc));
    return false;
  }
  // Waiting on a detached thread collects the exit status without blocking the caller, so no
  // zombie process remains. An interrupted wait is repeated.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace engine
