#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "engine/core/log.h"
#include "engine/net/ascii.h"
#include "engine/net/reply_slot.h"

namespace engine {
namespace {

constexpr size_t kMaxIdleEasy = 16;

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("libcurl failed to initialise");
  });
}

// A header line would let a stray CR or LF start another header: such values are refused.
bool IsSafeHeader(const std::string& name, const std::string& value) {
  if (name.empty()) return false;
  for (char c : name)
    if (c == ':' || c == '\r' || c == '\n' || c == ' ' || c == '\t' || c == '\0') return false;
  for (char c : value)
    if (c == '\r' || c == '\n' || c == '\0') return false;
  return true;
}

HttpResponse Failed(HttpOutcome outcome, std::string error) {
  HttpResponse r;
  r.outcome = outcome;
  r.error = std::move(error);
  return r;
}

const char* kCanceledText = "A task was canceled.";

}  // namespace

struct HttpClient::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  std::string body;
  HttpResponse response;
  std::shared_ptr<net::ReplySlot> done = std::make_shared<net::ReplySlot>();
  CancellationToken token;
  char error[CURL_ERROR_SIZE] = {};
  size_t maxBody = 0;
  bool tooLarge = false;
  // Only the options every request sets were changed from the handle's defaults: it can be
  // reused without a reset (see ConfigureTransfer).
  bool plain = false;

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    if (t->response.body.size() + size * count > t->maxBody) {
      t->tooLarge = true;
      return 0;  // curl ends the transfer with a write error
    }
    t->response.body.append(data, size * count);
    return size * count;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& headers = static_cast<Transfer*>(self)->response.headers;
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
      headers.clear();  // a new reply (after "100 Continue" or an informational status)
      headers.reserve(8);
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
      headers.emplace_back(std::string(net::TrimSpaces(line.substr(0, colon))),
                           std::string(net::TrimSpaces(line.substr(colon + 1))));
    }
    return size * count;
  }
};

HttpClient& HttpClient::Shared() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient(HttpClientSettings settings) : settings_(std::move(settings)) {
  GlobalInit();
  multi_ = curl_multi_init();
  share_ = curl_share_init();
  // Everything runs on the main thread, so the share needs no locks.
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
  SetBaseAddress(settings_.baseAddress);
  hook_ = FrameHooks::Add(FramePhase::BeginFrame, [this] { Poll(); });
}

HttpClient::~HttpClient() {
  FrameHooks::Remove(hook_);
  for (auto& [easy, t] : transfers_) {
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(t->headers);
    curl_mime_free(t->mime);
  }
  transfers_.clear();
  for (const IdleEasy& idle : idleEasy_) curl_easy_cleanup(idle.easy);
  curl_multi_cleanup(multi_);
  curl_share_cleanup(share_);
}

void HttpClient::SetBaseAddress(const std::string& url) {
  settings_.baseAddress = url;
  ownOrigin_.reset();
  if (url.empty()) return;
  ownOrigin_ = Origin::Parse(url);
  if (!ownOrigin_) Log::Errorf("HTTP base address \"{}\" is not an absolute http(s) address; credential headers will not be sent", url);
}

void HttpClient::SetCaFile(std::string path) { settings_.caFile = std::move(path); }

void HttpClient::SetTimeout(std::chrono::milliseconds timeout) {
  if (timeout.count() <= 0) {
    Log::Errorf("HTTP time-out of {} ms refused; keeping {} ms", timeout.count(), settings_.timeout.count());
    return;
  }
  settings_.timeout = timeout;
}

void HttpClient::SetDefaultHeader(const std::string& name, std::string value, HeaderScope scope) {
  if (!IsSafeHeader(name, value)) {
    Log::Errorf("HTTP default header \"{}\" refused: empty name or a line break inside", name);
    return;
  }
  auto it = std::find_if(defaultHeaders_.begin(), defaultHeaders_.end(),
                         [&](const DefaultHeader& h) { return net::AsciiEqualsIgnoreCase(h.name, name); });
  if (it != defaultHeaders_.end()) {
    it->value = std::move(value);
    it->scope = scope;
  } else {
    defaultHeaders_.push_back({name, std::move(value), scope});
  }
}

void HttpClient::RemoveDefaultHeader(const std::string& name) {
  std::erase_if(defaultHeaders_, [&](const DefaultHeader& h) { return net::AsciiEqualsIgnoreCase(h.name, name); });
}

void HttpClient::SetAuthorization(std::string value) {
  SetDefaultHeader("Authorization", std::move(value), HeaderScope::OwnOrigin);
}

void* HttpClient::AcquireEasy() {
  if (!idleEasy_.empty()) {
    void* easy = idleEasy_.back().easy;
    idleEasy_.pop_back();
    return easy;
  }
  return curl_easy_init();
}

bool HttpClient::ConfigureTransfer(Transfer& t, const HttpRequest& request, bool fresh) {
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  if (fresh) {
    // The same for every request: a handle that was not reset keeps them.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SHARE, share_);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keep the parsed CA store in the multi handle for the whole run.
    curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, -1L);
  }
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.timeout.count()));
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  t.maxBody = settings_.maxReplyBytes;
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxReplyBytes));
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  if (!settings_.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, settings_.caFile.c_str());
  // A GET without a CA file of its own sets nothing the next request does not set again.
  t.plain = request.method == HttpMethod::Get && request.multipart.empty() && settings_.caFile.empty();

  bool ownOrigin = false;
  if (ownOrigin_ && std::any_of(defaultHeaders_.begin(), defaultHeaders_.end(),
                                [](const DefaultHeader& h) { return h.scope == HeaderScope::OwnOrigin; })) {
    auto origin = Origin::Parse(request.url);
    ownOrigin = origin && *origin == *ownOrigin_;
  }
  auto overridden = [&](const std::string& name) {
    return std::any_of(request.headers.begin(), request.headers.end(),
                       [&](const auto& h) { return net::AsciiEqualsIgnoreCase(h.first, name); });
  };
  auto add = [&](const std::string& name, const std::string& value) {
    // "Name;" is libcurl's way to send a header with an empty value.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    t.headers = curl_slist_append(t.headers, line.c_str());
  };
  for (const auto& h : defaultHeaders_) {
    if (h.scope == HeaderScope::OwnOrigin && !ownOrigin) continue;
    if (!overridden(h.name)) add(h.name, h.value);
  }
  for (const auto& [name, value] : request.headers) {
    if (!IsSafeHeader(name, value)) {
      Log::Errorf("HTTP request to {} refused: header \"{}\" has an empty name or a line break", request.url, name);
      return false;
    }
    add(name, value);
  }
  // No "Expect: 100-continue" round trip before larger bodies.
  t.headers = curl_slist_append(t.headers, "Expect:");

  if (!request.multipart.empty()) {
    t.mime = curl_mime_init(e);
    for (const auto& p : request.multipart) {
      curl_mimepart* part = curl_mime_addpart(t.mime);
      curl_mime_name(part, p.name.c_str());
      curl_mime_data(part, p.data.data(), p.data.size());
      if (!p.fileName.empty()) curl_mime_filename(part, p.fileName.c_str());
      if (!p.contentType.empty()) curl_mime_type(part, p.contentType.c_str());
    }
    curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
  } else if (request.method != HttpMethod::Get) {
    t.body = request.body;
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
    if (!request.contentType.empty()) {
      std::string line = "Content-Type: " + request.contentType;
      t.headers = curl_slist_append(t.headers, line.c_str());
    }
  }
  if (request.method == HttpMethod::Put) curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  return true;
}

Task<HttpResponse> HttpClient::Send(HttpRequest request, CancellationToken token) {
  if (token.IsCancellationRequested()) co_return Failed(HttpOutcome::Canceled, kCanceledText);
  if (request.url.empty()) {
    Log::Error("HTTP request refused: empty address");
    co_return Failed(HttpOutcome::ConnectionFailed, "empty address");
  }
  auto t = std::make_unique<Transfer>();
  const bool fresh = idleEasy_.empty() || !idleEasy_.back().plain;
  t->easy = AcquireEasy();
  t->token = std::move(token);
  if (t->easy == nullptr) {
    Log::Error("HTTP request refused: libcurl could not make a handle");
    co_return Failed(HttpOutcome::ConnectionFailed, "out of handles");
  }
  if (!ConfigureTransfer(*t, request, fresh)) {
    ReleaseTransfer(*t);
    co_return Failed(HttpOutcome::ConnectionFailed, "invalid request header");
  }
  if (CURLMcode rc = curl_multi_add_handle(multi_, t->easy); rc != CURLM_OK) {
    Log::Errorf("HTTP request to {} could not start: {}", request.url, curl_multi_strerror(rc));
    ReleaseTransfer(*t);
    co_return Failed(HttpOutcome::ConnectionFailed, curl_multi_strerror(rc));
  }
  net::ReplyAwaiter reply(t->done);
  transfers_.emplace(t->easy, std::move(t));
  co_return co_await reply;
}

Task<HttpResponse> HttpClient::Get(std::string url, CancellationToken token) {
  return Send(HttpRequest::Get(std::move(url)), std::move(token));
}

Task<HttpResponse> HttpClient::PostJson(std::string url, std::string json, CancellationToken token) {
  return Send(HttpRequest::Json(HttpMethod::Post, std::move(url), std::move(json)), std::move(token));
}

Task<HttpResponse> HttpClient::PutJson(std::string url, std::string json, CancellationToken token) {
  return Send(HttpRequest::Json(HttpMethod::Put, std::move(url), std::move(json)), std::move(token));
}

Task<HttpResponse> HttpClient::PostForm(std::string url, const HttpFields& fields, CancellationToken token) {
  return Send(HttpRequest::Form(std::move(url), fields), std::move(token));
}

Task<HttpResponse> HttpClient::PostMultipart(std::string url, std::vector<MultipartPart> parts, CancellationToken token) {
  return Send(HttpRequest::Multipart(std::move(url), std::move(parts)), std::move(token));
}

void HttpClient::ReleaseTransfer(Transfer& t) {
  curl_slist_free_all(t.headers);
  t.headers = nullptr;
  curl_mime_free(t.mime);
  t.mime = nullptr;
  if (idleEasy_.size() < kMaxIdleEasy) {
    if (t.plain) {
      // Nothing of the finished transfer stays pointed at: its header list, buffers and itself go.
      curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, nullptr);
      curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, nullptr);
      curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, nullptr);
      curl_easy_setopt(t.easy, CURLOPT_HEADERDATA, nullptr);
    } else {
      curl_easy_reset(t.easy);
    }
    idleEasy_.push_back({t.easy, t.plain});
  } else {
    curl_easy_cleanup(t.easy);
  }
  t.easy = nullptr;
}

void HttpClient::Poll() {
  if (transfers_.empty()) return;
  std::vector<std::unique_ptr<Transfer>> finished;
  auto finish = [&](void* easy) {
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(multi_, easy);
    finished.push_back(std::move(it->second));
    transfers_.erase(it);
  };

  std::vector<void*> canceled;
  for (auto& [easy, t] : transfers_)
    if (t->token.IsCancellationRequested()) canceled.push_back(easy);
  for (void* easy : canceled) {
    transfers_[easy]->response = Failed(HttpOutcome::Canceled, kCanceledText);
    finish(easy);
  }

  int running = 0;
  if (CURLMcode rc = curl_multi_perform(multi_, &running); rc != CURLM_OK)
    Log::Errorf("HTTP transfers stalled: {}", curl_multi_strerror(rc));
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = transfers_.find(msg->easy_handle);
    if (it == transfers_.end()) continue;
    Transfer& t = *it->second;
    HttpResponse& r = t.response;
    CURLcode result = msg->data.result;
    if (result == CURLE_OK) {
      r.outcome = HttpOutcome::Reply;
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.statusCode);
    } else {
      r.outcome = result == CURLE_OPERATION_TIMEDOUT ? HttpOutcome::Canceled : HttpOutcome::ConnectionFailed;
      r.timedOut = result == CURLE_OPERATION_TIMEDOUT;
      if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        // The cap and the size, so a reader can tell a broken backend from a missing field.
        curl_off_t announced = -1;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        for (const auto& [name, value] : r.headers)
          if (announced < 0 && net::AsciiEqualsIgnoreCase(name, "Content-Length")) announced = std::atoll(value.c_str());
        const std::string size = announced >= 0 ? " of " + std::to_string(announced) + " bytes" : std::string();
        r.error = "The reply" + size + " is larger than the cap of " + std::to_string(t.maxBody) + " bytes";
      } else {
        r.error = t.error[0] != '\0' ? std::string(t.error) : std::string(curl_easy_strerror(result));
      }
      // Kept when the status line had arrived: the server answered, the body broke off.
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.statusCode);
      r.body.clear();
      r.headers.clear();
    }
    finish(msg->easy_handle);
  }

  // Completing resumes the awaiting coroutines, which may start requests or even destroy this
  // client: the bookkeeping is done before the first of them runs.
  std::vector<std::pair<std::shared_ptr<net::ReplySlot>, HttpResponse>> results;
  results.reserve(finished.size());
  for (auto& t : finished) {
    results.emplace_back(t->done, std::move(t->response));
    ReleaseTransfer(*t);
  }
  finished.clear();
  for (auto& [done, response] : results) done->Complete(std::move(response));
}

void HttpClient::WaitForActivity(int timeoutMs) {
  // With nothing in flight there is no activity to wait for (curl would sleep the whole timeout).
  if (transfers_.empty()) return;
  int fds = 0;
  curl_multi_poll(multi_, nullptr, 0, timeoutMs, &fds);
}

}  // namespace engine
