// test_backend --port 0 --db FILE [--seed FILE] [--classmates FILE] [--faults FILE] [--control] [--cert FILE --key FILE]
// Prints "Listening on 127.0.0.1:PORT" and serves until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include <spdlog/spdlog.h>

#include "tools/test_backend/server/Server.h"

namespace {

// Returns the exit code for bad arguments, so callers can print and leave in one statement.
// Failures of the server itself exit with 1 instead.
int Usage() {
  std::cerr << "usage: test_backend --port PORT --db FILE [--seed FILE] [--classmates FILE] [--faults FILE] [--control] "
               "[--cert FILE --key FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  test_backend::ServerOptions options;
  // Cleared so that the check after the loop can tell whether --db was given.
  options.dbPath.clear();
  int port = -1;
  bool seedGiven = false;
  bool classmatesGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument and moves i past it, so the loop continues with the following
    // option. At the end of the list it gives null, which leads to the usage text.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (arg == "--control") {
      options.enableControl = true;
      continue;
    }
    // Names are checked before a value is fetched, so an unknown option is reported by name even
    // when it comes last.
    if (arg != "--port" && arg != "--db" && arg != "--seed" && arg != "--classmates" && arg != "--faults" && arg != "--cert" &&
        arg != "--key") {
      std::cerr << "unknown option " << arg << "\n";
      return Usage();
    }
    if (!(v = value())) return Usage();
    if (arg == "--port") {
      try {
        // Text such as "abc" or a number too large for int throws, and ends in the usage text.
        port = std::stoi(v);
      } catch (const std::exception&) {
        return Usage();
      }
      if (port < 0 || port > 65535) return Usage();
    } else if (arg == "--db") {
      options.dbPath = v;
    } else if (arg == "--seed") {
      options.seedPath = v;
      seedGiven = true;
    } else if (arg == "--classmates") {
      options.classmatesPath = v;
      classmatesGiven = true;
    } else if (arg == "--faults") {
      options.faultsFile = v;
    } else if (arg == "--cert") {
      options.certFile = v;
    } else {
      // Only --key can reach this branch, because every other name was handled or refused above.
      options.keyFile = v;
    }
  }
  // A port still at -1 was never given; 0 is a valid request for any free port.
  if (port < 0 || options.dbPath.empty()) return Usage();
  // The built-in path is used only if it exists and no --seed was given. An explicit path is kept
  // as it is, even if nothing is there.
  if (!seedGiven && std::filesystem::exists(KL_BACKEND_SEED_FILE)) options.seedPath = KL_BACKEND_SEED_FILE;
  if (!classmatesGiven && std::filesystem::exists(KL_BACKEND_CLASSMATES_FILE)) options.classmatesPath = KL_BACKEND_CLASSMATES_FILE;

  // Handled by sigwait below; blocked before the server threads start so they inherit the mask.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  try {
    test_backend::Server server(options);
    const int bound = server.Start(port);
    // std::endl flushes, so a process reading this output through a pipe learns the port at once.
    std::cout << "Listening on 127.0.0.1:" << bound << std::endl;
    int sig = 0;
    // The main thread sleeps here while the server's threads answer requests.
    sigwait(&signals, &sig);
    server.Stop();
  } catch (const std::exception& e) {
    spdlog::error("test backend: {}", e.what());
    return 1;
  }
  return 0;
}
