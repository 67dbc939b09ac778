// 1,000 sequential small GETs on loopback: the engine's HTTP client (multi interface, pumped
// like the frame loop does) against a reused raw libcurl easy handle. Goal: at most 1.05 of it.
// BM_HttpClientVsRawCurl runs both in short alternating blocks, so a machine whose load swings
// weighs on both alike; its `ratio` is the median of the blocks' ratios.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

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

// The raw side's handle: the URL and a body to append to, as plain as libcurl allows.
CURL* RawEasy(const std::string& url, std::string& body) {
  CURL* easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  return easy;
}

void BM_RawCurlEasyGet(benchmark::State& state) {
  const std::string url = Server().Url();
  std::string body;
  CURL* easy = RawEasy(url, body);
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

// The client's GET as BM_HttpClientGet does it.
bool ClientGet(engine::HttpClient& client, const std::string& url) {
  engine::Task<engine::HttpResponse> task = client.Get(url);
  while (true) {
    client.Poll();
    if (task.IsCompleted()) break;
    client.WaitForActivity(10);
  }
  return task.Result().statusCode == 200;
}

void BM_HttpClientVsRawCurl(benchmark::State& state) {
  constexpr int kBlock = 50;
  const std::string url = Server().Url();
  engine::HttpClient client;
  std::string body;
  CURL* easy = RawEasy(url, body);
  auto clientBlock = [&] {
    for (int i = 0; i < kBlock; ++i)
      if (!ClientGet(client, url)) state.SkipWithError("request failed");
  };
  auto rawBlock = [&] {
    for (int i = 0; i < kBlock; ++i) {
      body.clear();
      if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("request failed");
    }
  };
  auto timed = [](auto&& block) {
    const auto start = std::chrono::steady_clock::now();
    block();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  clientBlock();  // both connections open before timing
  rawBlock();
  std::vector<double> ratios;
  double clientTotal = 0, rawTotal = 0;
  bool clientFirst = true;
  for (auto _ : state) {
    for (int b = 0; b < kRequests / kBlock; ++b) {
      double c = 0, r = 0;
      if (clientFirst) {
        c = timed(clientBlock);
        r = timed(rawBlock);
      } else {
        r = timed(rawBlock);
        c = timed(clientBlock);
      }
      clientFirst = !clientFirst;
      clientTotal += c;
      rawTotal += r;
      ratios.push_back(c / r);
    }
  }
  curl_easy_cleanup(easy);
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
  const double gets = static_cast<double>(state.iterations() * kRequests);
  state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
  state.counters["client_us"] = clientTotal * 1e6 / gets;
  state.counters["raw_us"] = rawTotal * 1e6 / gets;
}

BENCHMARK(BM_HttpClientGet)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_RawCurlEasyGet)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_HttpClientVsRawCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
