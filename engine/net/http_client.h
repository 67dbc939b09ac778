#pragma once
// The engine's HTTP client: libcurl's multi interface pumped once per frame from the BeginFrame
// hook, so every reply resumes its awaiting coroutine on the main thread. Connections stay in
// the multi handle's cache; DNS results and TLS sessions are shared; the CA store is loaded once.
//
// Default headers come in two scopes: headers for every request, and credential headers
// (authorization, api version) that go only to the backend's own origin, the scheme, host and
// port of the base address. A change to the headers applies to requests started after it.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/frame_hooks.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"
#include "engine/net/origin.h"

namespace engine {

enum class HeaderScope {
  AnyOrigin,  // every request
  OwnOrigin,  // credentials: only requests to the base address's origin
};

struct HttpClientSettings {
  std::string baseAddress;  // the backend; its origin receives the credential headers
  std::string caFile;       // PEM bundle of trusted CAs; empty: the system store
  std::chrono::milliseconds timeout{100'000};  // whole request, reply body included
  // A reply body beyond this fails the request as a broken transfer, so a misbehaving server
  // cannot fill the memory.
  size_t maxReplyBytes = kDefaultMaxReplyBytes;
  static constexpr size_t kDefaultMaxReplyBytes = 32u << 20;
};

class HttpClient {
 public:
  // The process-wide client, made on first use.
  static HttpClient& Shared();

  explicit HttpClient(HttpClientSettings settings = {});
  // Transfers still running are dropped without completing their tasks.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void SetBaseAddress(const std::string& url);
  void SetCaFile(std::string path);
  void SetTimeout(std::chrono::milliseconds timeout);
  void SetMaxReplyBytes(size_t bytes) { settings_.maxReplyBytes = bytes; }
  const HttpClientSettings& Settings() const { return settings_; }

  void SetDefaultHeader(const std::string& name, std::string value, HeaderScope scope = HeaderScope::AnyOrigin);
  void RemoveDefaultHeader(const std::string& name);
  // The "Authorization" header, a credential header: e.g. "Bearer <token>".
  void SetAuthorization(std::string value);

  // Completes when the whole reply has arrived, the connection failed, the token was
  // cancelled or the time-out ran out. Never throws.
  Task<HttpResponse> Send(HttpRequest request, CancellationToken token = {});

  // Also the byte download: the body holds the reply's bytes whatever the status.
  Task<HttpResponse> Get(std::string url, CancellationToken token = {});
  Task<HttpResponse> PostJson(std::string url, std::string json, CancellationToken token = {});
  Task<HttpResponse> PutJson(std::string url, std::string json, CancellationToken token = {});
  Task<HttpResponse> PostForm(std::string url, const HttpFields& fields, CancellationToken token = {});
  Task<HttpResponse> PostMultipart(std::string url, std::vector<MultipartPart> parts, CancellationToken token = {});

  // One non-blocking step of every transfer, completing the finished ones. The frame hook
  // calls it; code outside the frame loop may too.
  void Poll();
  // Blocks up to timeoutMs for network activity (for loops outside the frame loop).
  void WaitForActivity(int timeoutMs);
  size_t ActiveCount() const { return active_.size(); }

 private:
  struct Transfer;
  struct DefaultHeader {
    std::string name;
    std::string value;
    HeaderScope scope;
  };

  std::unique_ptr<Transfer> AcquireTransfer();
  void ReleaseTransfer(std::unique_ptr<Transfer> t);
  bool ConfigureTransfer(Transfer& t, const HttpRequest& request);
  // Takes a transfer out of the multi handle and the active list; its reply is completed later.
  std::unique_ptr<Transfer> Detach(size_t index);

  HttpClientSettings settings_;
  std::optional<Origin> ownOrigin_;
  std::vector<DefaultHeader> defaultHeaders_;
  void* multi_ = nullptr;  // CURLM*
  void* share_ = nullptr;  // CURLSH*
  // A transfer owns its easy handle for the handle's whole life, so the handle's callbacks and
  // buffers point at it once, and an idle one keeps the options its last request left.
  std::vector<std::unique_ptr<Transfer>> idle_;
  std::vector<std::unique_ptr<Transfer>> active_;
  FrameHooks::Id hook_ = 0;
};

}  // namespace engine
