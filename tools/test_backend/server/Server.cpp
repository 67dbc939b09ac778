/*
 * Runs an HTTP or HTTPS server on a loopback port in front of one Backend. The constructor builds
 * the Backend and loads the initial faults; Start assembles a fresh Http bundle, registers the
 * routes, binds, and returns once the accept loop runs. Stop tears down only that bundle, so the
 * Backend and its data live until the Server is destroyed. Helpers that touch stored data lock the
 * Backend's mutex and forward to the hooks functions, which take no lock themselves.
 */
#include "tools/test_backend/server/Server.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tools/test_backend/routes/Router.h"
#include "tools/test_backend/routes/Routes.h"
#include "tools/test_backend/server/Backend.h"
#include "tools/test_backend/server/TestHooks.h"

namespace test_backend {

namespace {

std::vector<Fault> LoadFaults(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read faults file '" + path + "'");
  std::stringstream text;
  text << in.rdbuf();
  const auto list = nlohmann::json::parse(text.str(), nullptr, false);
  // Parsing runs with exceptions turned off, so a syntax error comes back as a discarded value. A
  // single fault object outside a list is refused as well.
  if (list.is_discarded() || !list.is_array()) throw std::runtime_error("faults file '" + path + "' is not a JSON list");
  std::vector<Fault> faults;
  try {
    for (const auto& f : list) faults.push_back(Fault::FromJson(f));
  } catch (const std::invalid_argument& e) {
    // Rethrown as runtime_error so that a bad entry reports the file path, like the other failures
    // here.
    throw std::runtime_error("faults file '" + path + "': " + e.what());
  }
  return faults;
}

}  // namespace

// Members are destroyed in reverse order: thread, router, then the server that the router was
// built on. Destroying a thread that is still joinable ends the process, so Stop joins it before
// dropping this struct.
struct Server::Http {
  std::unique_ptr<httplib::Server> server;
  std::unique_ptr<Router> router;  // its handlers outlive Start
  std::thread thread;
};

Server::Server(ServerOptions options) : backend_(std::make_unique<Backend>(std::move(options))) {
  if (!backend_->options.faultsFile.empty()) {
    // The whole file is parsed before the first fault is set, and a bad file makes construction
    // throw.
    for (auto& f : LoadFaults(backend_->options.faultsFile)) backend_->faults.Set(std::move(f));
  }
}

Server::~Server() { Stop(); }

// Everything is built in a local bundle and moved into http_ as the last step. A bad certificate
// or a taken port therefore throws with http_ still null, and Start can be called again.
int Server::Start(int port) {
  if (http_) throw std::runtime_error("the backend is already running");
  auto http = std::make_unique<Http>();
  const auto& opts = backend_->options;
  // HTTPS needs both paths; with only one of them set the server speaks plain HTTP.
  const bool tls = !opts.certFile.empty() && !opts.keyFile.empty();
  if (tls) {
    auto ssl = std::make_unique<httplib::SSLServer>(opts.certFile.c_str(), opts.keyFile.c_str());
    if (!ssl->is_valid()) throw std::runtime_error("cannot load the TLS certificate or key");
    http->server = std::move(ssl);
  } else {
    http->server = std::make_unique<httplib::Server>();
  }
  auto& s = *http->server;
  // Leaves 64 KiB of headroom over the upload limit, so a body slightly above it still reaches a
  // handler instead of a bare 413. With the defaults the cap is 5242880 + 65536 = 5308416 bytes.
  s.set_payload_max_length(opts.maxUploadBody + 64 * 1024);
  s.set_tcp_nodelay(true);  // small replies on kept-alive connections must not wait for delayed ACKs
  s.set_keep_alive_timeout(1);  // Stop waits for idle kept-alive connections: keep that short
  // Bare HTTP errors (unknown path, oversize body) still answer with an envelope.
  s.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request& req, httplib::Response& res) {
    // httplib also calls this handler for error statuses set by routes. A Content-Type means a
    // body was already written, and replacing it would lose the route's own message.
    if (res.has_header("Content-Type")) return httplib::Server::HandlerResponse::Unhandled;
    const std::string message = res.status == 413 ? "Request body is too large"
                                : res.status == 404 ? "Unknown endpoint: " + req.method + " " + req.path
                                                    : "Request refused";
    spdlog::warn("test backend: {} {} -> {} {}", req.method, req.path, res.status, message);
    res.set_content(EnvelopeText("Error", message, nullptr), "application/json; charset=utf-8");
    return httplib::Server::HandlerResponse::Handled;
  }));
  s.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
    spdlog::error("test backend: {} {} raised an exception", req.method, req.path);
    res.status = 500;
    res.set_content(EnvelopeText("Error", "Internal server error", nullptr), "application/json; charset=utf-8");
  });

  http->router = std::make_unique<Router>(s, *backend_);
  auto& router = *http->router;
  AddAccountRoutes(router);
  AddProfileRoutes(router);
  AddPlayRoutes(router);
  AddLeaderboardRoutes(router);
  AddItemRoutes(router);
  AddMediaRoutes(router);
  if (opts.enableControl) AddControlRoutes(router);

  // Both ways of binding are reduced to one number: the bound port, or -1 on failure. Start(8080)
  // yields 8080 or -1, while Start(0) yields the port the system picked. Binding on the caller's
  // thread lets the failure be thrown from here.
  const int bound = port == 0 ? s.bind_to_any_port("127.0.0.1") : (s.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) throw std::runtime_error("cannot bind 127.0.0.1:" + std::to_string(port));
  port_ = bound;
  {
    std::lock_guard lock(backend_->mutex);
    // Stored before listening begins, so the first request handled already sees the right address.
    backend_->baseUrl = std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + "/";
  }
  // The reference stays valid when the bundle moves into http_, because only the owning pointers
  // move and the server object keeps its address.
  http->thread = std::thread([&s] { s.listen_after_bind(); });
  // stop() is a no-op until the accept loop runs, so a Stop right after Start would hang.
  while (!s.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  http_ = std::move(http);
  return port_;
}

// Does nothing when not running, so the destructor may call it after an explicit Stop. The order
// matters: stop ends the accept loop, join waits for the thread to leave the server, and only then
// is the server freed. port_ and the base URL keep their last values.
void Server::Stop() {
  if (!http_) return;
  http_->server->stop();
  if (http_->thread.joinable()) http_->thread.join();
  http_.reset();
}

std::string Server::BaseUrl() const {
  std::lock_guard lock(backend_->mutex);
  return backend_->baseUrl;
}

int Server::SeedParentLinkRequest(int playerId, const std::string& firstName, const std::string& lastName,
                                  int peopleId) {
  std::lock_guard lock(backend_->mutex);
  return hooks::SeedParentLinkRequest(*backend_, playerId, firstName, lastName, peopleId);
}

std::string Server::ParentLinkState(int requestId) {
  std::lock_guard lock(backend_->mutex);
  return hooks::ParentLinkState(*backend_, requestId);
}

std::vector<StoredStatistic> Server::Statistics(int playerId) {
  std::lock_guard lock(backend_->mutex);
  return hooks::Statistics(*backend_, playerId);
}

void Server::SetCoins(int playerId, int coins) {
  std::lock_guard lock(backend_->mutex);
  // A missing player is an error here, whereas Coins reports it as nullopt.
  if (!hooks::SetCoins(*backend_, playerId, coins)) throw std::invalid_argument("no such player");
}

std::optional<int> Server::Coins(int playerId) {
  std::lock_guard lock(backend_->mutex);
  return hooks::Coins(*backend_, playerId);
}

std::vector<int> Server::OwnedItems(int playerId) {
  std::lock_guard lock(backend_->mutex);
  return hooks::OwnedItems(*backend_, playerId);
}

void Server::ConfigureFacebookToken(const std::string& token, const std::string& facebookId) {
  std::lock_guard lock(backend_->mutex);
  hooks::ConfigureFacebookToken(*backend_, token, facebookId);
}

void Server::SetAppVersion(const std::string& version) {
  std::lock_guard lock(backend_->mutex);
  hooks::SetAppVersion(*backend_, version);
}

std::optional<int> Server::PlayerIdForLogin(const std::string& login) {
  std::lock_guard lock(backend_->mutex);
  return hooks::PlayerIdForLogin(*backend_, login);
}

// Fault and clock calls go straight to their own objects without the Backend's mutex; the clock's
// offset is atomic.
void Server::InjectFault(Fault fault) { backend_->faults.Set(std::move(fault)); }
std::vector<SeenRequest> Server::Requests() { return backend_->faults.Seen(); }

void Server::ClearFaults() { backend_->faults.Clear(); }

// Steps add up: advancing by 60 and then by 30 puts the clock 90 seconds ahead.
void Server::AdvanceClock(std::chrono::seconds by) { backend_->clock.Advance(by.count()); }

}  // namespace test_backend
