#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "tools/test_backend/auth/PasswordHasher.h"
#include "tools/test_backend/auth/TokenService.h"
#include "tools/test_backend/catalogue/Catalogue.h"
#include "tools/test_backend/catalogue/Classmates.h"
#include "tools/test_backend/faults/FaultInjector.h"
#include "tools/test_backend/server/Clock.h"
#include "tools/test_backend/server/ServerOptions.h"
#include "tools/test_backend/store/Database.h"

namespace test_backend {

// Everything the endpoints share. `mutex` guards the database, the random draws and the
// Facebook table; the router holds it while an endpoint runs.
struct Backend {
  explicit Backend(ServerOptions opts);
  void SeedClassmates(Classmates loaded);

  ServerOptions options;
  std::mutex mutex;
  Database db;
  PasswordHasher hasher;
  TokenService tokens;
  FaultInjector faults;
  Clock clock;
  Catalogue catalogue;
  Classmates classmates;                              // parents' requests every new player receives
  std::mt19937 random;
  std::map<std::string, std::string> facebookTokens;  // token -> Facebook account id
  std::string baseUrl;                                // "http://127.0.0.1:PORT/" once bound
};

}  // namespace test_backend
