/*
 * Runs HTTP requests on libcurl's multi interface without blocking the main thread. Send
 * configures a transfer, adds it to the multi handle and awaits a reply slot; Poll, hooked to the
 * start of each frame, moves the data, fills the slots of finished transfers and then resumes
 * their coroutines. A transfer goes from the idle list to the active one and back, so its curl
 * handle is reused. Options already set on a handle are remembered and skipped next time, which
 * holds only while the remembered values match the handle.
 */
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

// Finished transfers beyond this number are destroyed instead of kept for reuse.
constexpr size_t kMaxIdleEasy = 16;

void GlobalInit() {
  // Each client calls this, but libcurl's global set-up must run once per process.
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("libcurl failed to initialise");
  });
}

// A header line would let a stray CR or LF start another header: such values are refused.
bool IsSafeHeader(const std::string& name, const std::string& value) {
  if (name.empty()) return false;
  // A colon or blank would change where the name ends, and a zero byte would cut the line short
  // when it is passed on as a C string.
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

// One request's curl handle and everything the handle points at. libcurl keeps raw pointers to
// this object, so it cannot be copied and stays at one heap address while its unique_ptr moves
// between lists.
struct HttpClient::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  // The request body. libcurl does not copy it, so it must stay unchanged until the transfer ends.
  std::string body;
  HttpResponse response;
  // Shared with the waiting coroutine, so the reply outlives the transfer's return to the idle
  // list.
  std::shared_ptr<net::ReplySlot> done;
  CancellationToken token;
  char error[CURL_ERROR_SIZE] = {};
  size_t maxBody = 0;
  bool tooLarge = false;
  // Only the options every request sets were changed from the handle's defaults: it can be
  // reused without a reset (see ConfigureTransfer).
  bool plain = false;

  // What the handle holds from the requests before, so unchanged options are not set again.
  // `fresh`: only libcurl's defaults (a new or reset handle).
  bool fresh = true;
  std::string url;
  long timeoutMs = -1;
  curl_off_t maxFileSize = -1;
  bool headersSet = false;

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  // The handle goes first, because it may still point at the header list and the form.
  ~Transfer() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    curl_mime_free(mime);
  }

  // Belongs with curl_easy_reset: if the old values stayed, ConfigureTransfer would take them as
  // still set and skip options the reset had cleared.
  void Forget() {
    fresh = true;
    url.clear();
    timeoutMs = -1;
    maxFileSize = -1;
    headersSet = false;
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    // Checked before appending, so the body does not grow past the cap: with a cap of 100 and 90
    // bytes held, a chunk of 10 is taken and one of 11 ends the transfer.
    if (t->response.body.size() + size * count > t->maxBody) {
      t->tooLarge = true;
      return 0;  // curl ends the transfer with a write error
    }
    t->response.body.append(data, size * count);
    return size * count;
  }

  // libcurl calls this once for each complete header line, the status line included. The data has
  // no terminating zero, hence the view with a length.
  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& headers = static_cast<Transfer*>(self)->response.headers;
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
      headers.Clear();  // a new reply (after "100 Continue" or an informational status)
      headers.Reserve(256);
    } else {
      headers.AddLine(line);
    }
    return size * count;
  }
};

HttpClient& HttpClient::Shared() {
  static HttpClient client;
  return client;
}

// Global set-up comes before any other curl call. The hook captures this object, so the client
// must stay at its address until the destructor removes the hook.
HttpClient::HttpClient(HttpClientSettings settings) : settings_(std::move(settings)) {
  GlobalInit();
  multi_ = curl_multi_init();
  share_ = curl_share_init();
  // Everything runs on the main thread, so the share needs no locks.
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  // Name lookups and TLS sessions are shared, so a new handle can profit from what another has
  // already done.
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
  SetBaseAddress(settings_.baseAddress);
  hook_ = FrameHooks::Add(FramePhase::BeginFrame, [this] { Poll(); });
}

// The order matters: the hook goes first so that no Poll follows, active handles leave the multi
// handle before they are cleaned up, and all easy handles are gone before the share they use.
HttpClient::~HttpClient() {
  FrameHooks::Remove(hook_);
  for (const auto& t : active_) curl_multi_remove_handle(multi_, t->easy);
  active_.clear();
  idle_.clear();
  curl_multi_cleanup(multi_);
  curl_share_cleanup(share_);
}

void HttpClient::SetBaseAddress(const std::string& url) {
  settings_.baseAddress = url;
  // Cleared first, so an empty or unreadable address leaves no origin and headers of OwnOrigin
  // scope are withheld from every request.
  ownOrigin_.reset();
  if (url.empty()) return;
  ownOrigin_ = Origin::Parse(url);
  if (!ownOrigin_) Log::Errorf("HTTP base address \"{}\" is not an absolute http(s) address; credential headers will not be sent", url);
}

void HttpClient::SetCaFile(std::string path) { settings_.caFile = std::move(path); }

void HttpClient::SetTimeout(std::chrono::milliseconds timeout) {
  // libcurl takes 0 as no time-out at all, so a request could wait for ever.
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
  // Header names ignore case, so setting "x-id" after "X-Id" replaces the value instead of sending
  // two headers. The first spelling is kept.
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

// Returns a transfer with an empty reply slot, taking the most recently released one first, or
// null when libcurl can make no handle.
std::unique_ptr<HttpClient::Transfer> HttpClient::AcquireTransfer() {
  std::unique_ptr<Transfer> t;
  if (!idle_.empty()) {
    t = std::move(idle_.back());
    idle_.pop_back();
  } else {
    t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    if (t->easy == nullptr) return nullptr;
  }
  // The slot of the request before is reused once nothing else holds it.
  if (t->done && t->done.use_count() == 1) {
    t->done->value.reset();
    t->done->waiter = {};
    t->done->promise = nullptr;
  } else {
    // A coroutine may still hold the previous slot with its reply, so this request gets another.
    t->done = std::make_shared<net::ReplySlot>();
  }
  return t;
}

// Turns the request and the client's defaults into handle options. On false the header list may be
// half built, so the caller must hand the transfer to ReleaseTransfer, which frees it.
bool HttpClient::ConfigureTransfer(Transfer& t, const HttpRequest& request) {
  CURL* e = t.easy;
  if (t.fresh) {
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
    // The transfer lives as long as its handle.
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    t.fresh = false;
  }
  if (t.url != request.url) {
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    t.url = request.url;
  }
  if (const long ms = static_cast<long>(settings_.timeout.count()); ms != t.timeoutMs) {
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
    t.timeoutMs = ms;
  }
  // The cap is enforced twice: libcurl refuses a reply whose announced length is too large, and
  // OnBody counts the bytes of one that announces none.
  t.maxBody = settings_.maxReplyBytes;
  if (const auto cap = static_cast<curl_off_t>(settings_.maxReplyBytes); cap != t.maxFileSize) {
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, cap);
    t.maxFileSize = cap;
  }
  // Makes the transfer not plain, so its handle is reset on release and a CA file removed from the
  // settings later does not linger.
  if (!settings_.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, settings_.caFile.c_str());
  // A GET without a CA file of its own sets nothing the next request does not set again.
  t.plain = request.method == HttpMethod::Get && request.multipart.empty() && settings_.caFile.empty();

  // Stays false unless both addresses parse and their origins match. The request address is parsed
  // only when some default header depends on the answer.
  bool ownOrigin = false;
  if (ownOrigin_ && std::any_of(defaultHeaders_.begin(), defaultHeaders_.end(),
                                [](const DefaultHeader& h) { return h.scope == HeaderScope::OwnOrigin; })) {
    auto origin = Origin::Parse(request.url);
    ownOrigin = origin && *origin == *ownOrigin_;
  }
  // A header given with the request replaces the default of the same name, which would otherwise
  // be sent as well.
  auto overridden = [&](const std::string& name) {
    return std::any_of(request.headers.begin(), request.headers.end(),
                       [&](const auto& h) { return net::AsciiEqualsIgnoreCase(h.first, name); });
  };
  auto add = [&](const std::string& name, const std::string& value) {
    // "Name;" is libcurl's way to send a header with an empty value.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    // libcurl copies the line, so the temporary string may go.
    t.headers = curl_slist_append(t.headers, line.c_str());
  };
  for (const auto& h : defaultHeaders_) {
    if (h.scope == HeaderScope::OwnOrigin && !ownOrigin) continue;
    if (!overridden(h.name)) add(h.name, h.value);
  }
  for (const auto& [name, value] : request.headers) {
    // Default headers were checked when they were set; those of the request are checked here.
    if (!IsSafeHeader(name, value)) {
      Log::Errorf("HTTP request to {} refused: header \"{}\" has an empty name or a line break", request.url, name);
      return false;
    }
    add(name, value);
  }
  // No "Expect: 100-continue" round trip before larger bodies (a GET sends none).
  if (request.method != HttpMethod::Get || !request.multipart.empty())
    t.headers = curl_slist_append(t.headers, "Expect:");

  // Parts take precedence: when there are some, request.body and request.contentType are not used.
  if (!request.multipart.empty()) {
    t.mime = curl_mime_init(e);
    for (const auto& p : request.multipart) {
      curl_mimepart* part = curl_mime_addpart(t.mime);
      curl_mime_name(part, p.name.c_str());
      // Copied by libcurl, and given with its length, so a part may hold zero bytes.
      curl_mime_data(part, p.data.data(), p.data.size());
      if (!p.fileName.empty()) curl_mime_filename(part, p.fileName.c_str());
      if (!p.contentType.empty()) curl_mime_type(part, p.contentType.c_str());
    }
    curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
  } else if (request.method != HttpMethod::Get) {
    // Copied into the transfer because libcurl keeps just the pointer. The explicit size lets the
    // body contain zero bytes or be empty.
    t.body = request.body;
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
    if (!request.contentType.empty()) {
      // Without this line libcurl would label the body as a URL-encoded form.
      std::string line = "Content-Type: " + request.contentType;
      t.headers = curl_slist_append(t.headers, line.c_str());
    }
  }
  // The body options above make the request a POST; this changes the verb and keeps the body.
  if (request.method == HttpMethod::Put) curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
  if (t.headers != nullptr || t.headersSet) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  // Tells ReleaseTransfer that the handle points at a list it must let go of before the list is
  // freed.
  t.headersSet = t.headers != nullptr;
  return true;
}

// Failures to start come back as a response with an outcome and an error text. After a successful
// start the coroutine sleeps until Poll has filled its slot.
Task<HttpResponse> HttpClient::Send(HttpRequest request, CancellationToken token) {
  if (token.IsCancellationRequested()) co_return Failed(HttpOutcome::Canceled, kCanceledText);
  if (request.url.empty()) {
    Log::Error("HTTP request refused: empty address");
    co_return Failed(HttpOutcome::ConnectionFailed, "empty address");
  }
  std::unique_ptr<Transfer> t = AcquireTransfer();
  if (t == nullptr) {
    Log::Error("HTTP request refused: libcurl could not make a handle");
    co_return Failed(HttpOutcome::ConnectionFailed, "out of handles");
  }
  t->token = std::move(token);
  if (!ConfigureTransfer(*t, request)) {
    ReleaseTransfer(std::move(t));
    co_return Failed(HttpOutcome::ConnectionFailed, "invalid request header");
  }
  if (CURLMcode rc = curl_multi_add_handle(multi_, t->easy); rc != CURLM_OK) {
    Log::Errorf("HTTP request to {} could not start: {}", request.url, curl_multi_strerror(rc));
    ReleaseTransfer(std::move(t));
    co_return Failed(HttpOutcome::ConnectionFailed, curl_multi_strerror(rc));
  }
  // Takes the slot before the transfer moves into the active list, where Poll may finish and
  // recycle it.
  net::ReplyAwaiter reply(t->done);
  active_.push_back(std::move(t));
  co_return co_await reply;
}

// The request is moved into Send's coroutine frame, so the task does not depend on the caller's
// strings. The helpers below work the same way.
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

// Expects a transfer that is not in the multi handle. Frees what belonged to the request, then
// keeps the transfer for reuse or lets it be destroyed.
void HttpClient::ReleaseTransfer(std::unique_ptr<Transfer> t) {
  if (t->headersSet) {
    // The handle keeps pointing at nothing of the finished transfer's.
    curl_easy_setopt(t->easy, CURLOPT_HTTPHEADER, nullptr);
    t->headersSet = false;
  }
  curl_slist_free_all(t->headers);
  t->headers = nullptr;
  curl_mime_free(t->mime);
  t->mime = nullptr;
  if (idle_.size() >= kMaxIdleEasy) return;  // the transfer and its handle go
  // Method, body, form and CA options would stay on the handle, and a later GET would go out as a
  // POST. A plain GET leaves none of these, so it skips the reset and keeps its options.
  if (!t->plain) {
    curl_easy_reset(t->easy);
    t->Forget();
  }
  t->body.clear();
  // The old response was moved out or belongs to a failed start; the next request needs an empty
  // one because OnBody appends.
  t->response = HttpResponse{};
  t->token = {};
  t->error[0] = '\0';
  t->tooLarge = false;
  idle_.push_back(std::move(t));
}

// Fills the gap with the last transfer, so order is not kept: taking index 0 from A, B, C leaves
// C, B. The handle leaves the multi handle here, before it can be reused or cleaned up.
std::unique_ptr<HttpClient::Transfer> HttpClient::Detach(size_t index) {
  std::unique_ptr<Transfer> t = std::move(active_[index]);
  active_[index] = std::move(active_.back());
  active_.pop_back();
  curl_multi_remove_handle(multi_, t->easy);
  return t;
}

namespace {

// Filled replies whose coroutines wait to be resumed; one finishes at a time in most polls.
class Completions {
 public:
  void Add(std::shared_ptr<net::ReplySlot> done) {
    // The first one has its own member, so a poll that finishes a single request allocates no
    // vector.
    if (!first_) {
      first_ = std::move(done);
    } else {
      more_.push_back(std::move(done));
    }
  }
  // Uses nothing but this object, which lives on Poll's stack and holds its own references to the
  // slots.
  void Run() {
    if (first_) first_->Wake();
    for (const auto& done : more_) done->Wake();
  }

 private:
  std::shared_ptr<net::ReplySlot> first_;
  std::vector<std::shared_ptr<net::ReplySlot>> more_;
};

}  // namespace

// Cancellations come first, so a cancelled request moves no more data; then libcurl does what it
// can without blocking, and finished transfers are collected.
void HttpClient::Poll() {
  if (active_.empty()) return;
  Completions completions;
  // The slot is filled and noted for waking before the release, which clears the response for the
  // next request.
  auto finish = [&](std::unique_ptr<Transfer> t) {
    t->done->Fill(std::move(t->response));
    completions.Add(t->done);
    ReleaseTransfer(std::move(t));
  };

  for (size_t i = 0; i < active_.size();) {
    // After a removal the index stays, because Detach has put another transfer in that place.
    if (active_[i]->token.IsCancellationRequested()) {
      std::unique_ptr<Transfer> t = Detach(i);
      t->response = Failed(HttpOutcome::Canceled, kCanceledText);
      finish(std::move(t));
    } else {
      ++i;
    }
  }

  int running = 0;
  if (CURLMcode rc = curl_multi_perform(multi_, &running); rc != CURLM_OK)
    Log::Errorf("HTTP transfers stalled: {}", curl_multi_strerror(rc));
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& t) { return t->easy == msg->easy_handle; });
    if (it == active_.end()) continue;
    const size_t index = static_cast<size_t>(it - active_.begin());
    Transfer& t = **it;
    HttpResponse& r = t.response;
    // Copied now, since the message is no longer valid once Detach removes the handle.
    const CURLcode result = msg->data.result;
    if (result == CURLE_OK) {
      r.outcome = HttpOutcome::Reply;
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.statusCode);
    } else {
      // A time-out has the same outcome as a cancelled token; timedOut tells the two apart.
      r.outcome = result == CURLE_OPERATION_TIMEDOUT ? HttpOutcome::Canceled : HttpOutcome::ConnectionFailed;
      r.timedOut = result == CURLE_OPERATION_TIMEDOUT;
      if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        // The cap and the size, so a reader can tell a broken backend from a missing field.
        curl_off_t announced = -1;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        // libcurl reports -1 when it has no length, so the header is tried next. It must be read
        // before the headers are cleared below. With neither, the message leaves the size out.
        if (announced < 0) {
          const std::string length(r.Header("Content-Length"));
          if (!length.empty()) announced = std::atoll(length.c_str());
        }
        const std::string size = announced >= 0 ? " of " + std::to_string(announced) + " bytes" : std::string();
        r.error = "The reply" + size + " is larger than the cap of " + std::to_string(t.maxBody) + " bytes";
      } else {
        // The error buffer has the more detailed text but may be empty, in which case the general
        // text for the code is used.
        r.error = t.error[0] != '\0' ? std::string(t.error) : std::string(curl_easy_strerror(result));
      }
      // Kept when the status line had arrived: the server answered, the body broke off.
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.statusCode);
      // A partial body and its headers are dropped, so a caller cannot take them for a full reply.
      r.body.clear();
      r.headers.Clear();
    }
    // Ends the use of t and r, whose transfer may now be recycled or destroyed.
    finish(Detach(index));
  }

  // Completing resumes the awaiting coroutines, which may start requests or even destroy this
  // client: the bookkeeping is done before the first of them runs.
  completions.Run();
}

void HttpClient::WaitForActivity(int timeoutMs) {
  // With nothing in flight there is no activity to wait for (curl would sleep the whole timeout).
  if (active_.empty()) return;
  int fds = 0;
  // Returns early when a socket has something to do, but handles no data itself: replies advance
  // at the next Poll.
  curl_multi_poll(multi_, nullptr, 0, timeoutMs, &fds);
}

}  // namespace engine
