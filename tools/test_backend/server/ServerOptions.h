#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace test_backend {

struct ServerOptions {
  std::string dbPath = ":memory:";      // SQLite file; ":memory:" keeps nothing after Stop
  std::string seedPath;                 // catalogue JSON (media, items, app version); empty = none
  std::string classmatesPath;           // sample players and parents' requests (Classmates.h); empty = none
  std::string faultsFile;               // JSON array of faults applied from the start; empty = none
  bool enableControl = false;           // serve the test-only "_control/..." endpoints
  std::string certFile;                 // both set: serve HTTPS
  std::string keyFile;
  std::chrono::seconds accessTokenLifetime{3600};
  std::chrono::seconds refreshTokenLifetime{30 * 24 * 3600};
  int passwordIterations = 20000;       // PBKDF2 rounds for new hashes
  std::uint32_t randomSeed = 1;         // lootbox and roulette draws
  std::size_t maxJsonBody = 64 * 1024;
  std::size_t maxUploadBody = 5 * 1024 * 1024;
};

}  // namespace test_backend
