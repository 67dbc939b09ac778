#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/test_backend/faults/Fault.h"
#include "tools/test_backend/faults/FaultInjector.h"
#include "tools/test_backend/server/ServerOptions.h"
#include "tools/test_backend/server/StoredStatistic.h"

namespace test_backend {

struct Backend;

// The app's REST backend on 127.0.0.1, with its data in SQLite.
// Typical test use:
//   test_backend::Server server({.seedPath = ...});
//   int port = server.Start();   // 0 = any free port
//   ... requests to server.BaseUrl() ...
//   server.Stop();               // also done by the destructor
class Server {
 public:
  explicit Server(ServerOptions options = {});
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds 127.0.0.1:port (0 = a free port), serves on a thread and returns the bound port.
  // Throws std::runtime_error when the port cannot be bound.
  int Start(int port = 0);
  void Stop();
  int Port() const { return port_; }
  std::string BaseUrl() const;  // "http://127.0.0.1:PORT/" (https with a certificate)

  // Test helpers.
  int SeedParentLinkRequest(int playerId, const std::string& firstName, const std::string& lastName, int peopleId);
  std::string ParentLinkState(int requestId);
  std::vector<StoredStatistic> Statistics(int playerId);
  void SetCoins(int playerId, int coins);
  std::optional<int> Coins(int playerId);
  std::vector<int> OwnedItems(int playerId);
  void ConfigureFacebookToken(const std::string& token, const std::string& facebookId);
  void SetAppVersion(const std::string& version);
  std::optional<int> PlayerIdForLogin(const std::string& login);
  void InjectFault(Fault fault);
  void ClearFaults();
  // Every request served since the start, oldest first (kept across Stop and Start).
  std::vector<SeenRequest> Requests();
  // Moves the backend's clock, e.g. past a token's expiry.
  void AdvanceClock(std::chrono::seconds by);

 private:
  struct Http;
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<Http> http_;
  int port_ = 0;
};

}  // namespace test_backend
