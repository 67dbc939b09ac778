// 1,000 sign-in plus statistic round trips against the backend on loopback.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/test_backend/server/Server.h"

namespace {

// Server, database and account are made before the timed loop, so the measured time covers the
// request pairs alone. The range argument sets the password hashing rounds for the server.
void BM_SignInAndStatistic(benchmark::State& state) {
  spdlog::set_level(spdlog::level::err);
  // The process id in the name keeps benchmark runs going on at the same time in separate folders.
  const auto dir = std::filesystem::temp_directory_path() / ("backend_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    // The enclosing block ends before remove_all, so client and server are destroyed before the
    // database folder is deleted.
    test_backend::ServerOptions options;
    options.dbPath = (dir / "bench.db").string();
    options.passwordIterations = static_cast<int>(state.range(0));
    test_backend::Server server(options);
    // Port 0 asks the system for a free port, which the client then reads from Port().
    server.Start(0);
    httplib::Client client("127.0.0.1", server.Port());
    client.set_tcp_nodelay(true);
    client.set_keep_alive(true);  // one connection, like the app's shared client
    const httplib::Headers version{{"api-version", "1.0"}};
    client.Post("/auth/signup", version, R"({"login":"bench","password":"bench-pw"})", "application/json");
    // Depends on the sign-up above having created the account.
    const int playerId = *server.PlayerIdForLogin("bench");
    const std::string statistic = nlohmann::json{{"playerId", playerId}, {"exerciseId", 7},
                                                 {"createdDate", "2024-01-01T10:00:00"}, {"spentTime", 30},
                                                 {"score", 3}, {"isRight", true}}.dump();
    for (auto _ : state) {
      for (int i = 0; i < 1000; ++i) {
        auto signIn = client.Post("/auth/signin/", version, R"({"login":"bench","password":"bench-pw"})",
                                  "application/json");
        // The break leaves only the inner loop; with Iterations(1) the outer loop has no further
        // pass.
        if (!signIn || signIn->status != 200) {
          state.SkipWithError("sign-in failed");
          break;
        }
        const auto token = nlohmann::json::parse(signIn->body)["data"]["accessToken"].get<std::string>();
        httplib::Headers auth{{"api-version", "1.0"}, {"Authorization", "Bearer " + token}};
        auto posted = client.Post("/statistic", auth, statistic, "application/json");
        if (!posted || posted->status != 200) {
          state.SkipWithError("statistic failed");
          break;
        }
      }
    }
    // Each iteration sends 1,000 pairs, hence 2,000 requests. As a rate, one iteration lasting 4
    // seconds is reported as 500.
    state.counters["requests_per_second"] =
        benchmark::Counter(2000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
  std::filesystem::remove_all(dir);
}
// Argument: PBKDF2 rounds (the default, and a light setting for test suites).
BENCHMARK(BM_SignInAndStatistic)->Arg(20000)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
