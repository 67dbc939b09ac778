// 1,000 sequential small GETs on loopback: the engine's HTTP client (multi interface, pumped
// like the frame loop does) against a reused raw libcurl easy handle. Goal: within 10%.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <string>
#include <thread>

#include "engine/net/http_client.h"

namespace {

constexpr int kRequests = 1000;

struct BenchServer {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  BenchServer() {
    server.Get("/small", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{\"status\":\"Success\",\"data\":42}", "application/json");
    });
    server.set_keep_alive_max_count(1'000'000);
    // Headers and body go out as two writes: without this, Nagle and delayed ACKs add 40 ms.
    server.set_tcp_nodelay(true);
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~BenchServer() {
    server.stop();
    thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/small"; }
};

BenchServer& Server() {
  static BenchServer s;
  return s;
}

void BM_HttpClientGet(benchmark::State& state) {
  const std::string url = Server().Url();
  engine::HttpClient client;
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      engine::Task<engine::HttpResponse> task = client.Get(url);
      while (true) {
        client.Poll();
        if (task.IsCompleted()) break;
        client.WaitForActivity(10);
      }
      if (task.Result().statusCode != 200) state.SkipWithError("request failed");
    }
  }
  state.counters["us_per_get"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kRequests),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

size_t Append(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

void BM_RawCurlEasyGet(benchmark::State& state) {
  const std::string url = Server().Url();
  CURL* easy = curl_easy_init();
  std::string body;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      body.clear();
      if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("request failed");
    }
  }
  curl_easy_cleanup(easy);
  state.counters["us_per_get"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kRequests),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_HttpClientGet)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_RawCurlEasyGet)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
