/*
 * Sends requests through one path: configure the shared client on first use, turn away a refused
 * plain-http backend, renew an expired token, send, and report the outcome. The process-wide
 * ClientState ties these steps together, above all by letting one token refresh serve all the
 * calls that arrive while it runs. It has no lock, so its readers and writers must not run at the
 * same time. The refresh and the file download go round Send and therefore repeat the
 * refused-backend test themselves.
 */
#include "core/rest/rest_client.h"

#include <exception>

#include <fmt/format.h>

#include "core/rest/access_token_cache.h"
#include "core/rest/account_models.h"
#include "core/rest/api_url.h"
#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/json/member_mask.h"
#include "engine/net/origin.h"
#include "engine/net/reachability.h"
#include "engine/scene/scene_manager.h"
#include "engine/settings/settings.h"
#include "engine/storage/player_prefs.h"

namespace core::rest {

namespace {
// Both members empty means there is nothing to report: the token was renewed, no refresh token
// existed, or the backend declined and the session was wiped. failure holds a request without a
// reply, error an exception from handling the reply. Carrying both as values lets every waiting
// call receive the same outcome.
struct RefreshOutcome {
  std::optional<engine::HttpResponse> failure;
  std::exception_ptr error;
};

struct ClientState {
  bool configured = false;
  std::optional<engine::Origin> refusedOrigin;  // a plain-http backend that is not allowed
  bool refreshing = false;
  bool authorized = false;  // a player's authorization header is set
  // One entry for each call that arrived during a running refresh; SharedRefresh empties it when
  // the refresh ends.
  std::vector<engine::CompletionSource<RefreshOutcome>> waiters;
};
ClientState& State() {
  static ClientState s;
  return s;
}

bool IsLoopback(const std::string& host) {
  // Compares text without a name lookup, and accepts the IPv6 form with or without brackets.
  return host == "localhost" || host == "::1" || host == "[::1]" || host.starts_with("127.");
}

void Configure(engine::HttpClient& client) {
  const engine::Settings& settings = engine::Settings::Current();
  // Cleared first, so that a Reset with corrected settings does not keep the earlier refusal.
  State().refusedOrigin.reset();
  // With allowPlainHttp off, http to localhost passes, http to another host is refused, and https
  // passes. The base address is still set below; the refusal takes effect per request, in
  // RefusedTarget.
  if (auto origin = engine::Origin::Parse(settings.backendBaseUrl);
      origin && origin->scheme == "http" && !IsLoopback(origin->host) && !settings.allowPlainHttp) {
    engine::Log::Errorf("The backend address {} is plain http on another host: passwords and tokens would travel in "
                        "the clear, so it is not used (allowPlainHttp permits it)",
                        RestClient::LoggableAddress(settings.backendBaseUrl));
    State().refusedOrigin = origin;
  }
  client.SetBaseAddress(settings.backendBaseUrl);
  client.SetCaFile(settings.caFile);
  // Credential-scoped: covers and photos on other hosts get neither header.
  client.SetDefaultHeader(RestClient::ApiVersionKey, settings.apiVersion, engine::HeaderScope::OwnOrigin);
}

// Runs when the refresh reply decodes but its status is not "Success". It deletes all of the
// stored preferences, not just the session, and saves before the first scene is loaded, so that
// scene starts from the wiped state.
void WipeAfterRefusal() {
  engine::PlayerPrefs::DeleteAll();
  AccessTokenCache::ClearCache();
  engine::PlayerPrefs::Save();
  engine::SceneManager::LoadSceneAsync(0);
}

// A request to a refused backend fails as a connection that could not be made.
std::optional<engine::HttpResponse> RefusedTarget(const std::string& url) {
  const auto& refused = State().refusedOrigin;
  // Compares whole origins, so a picture on another host still loads while the backend is refused.
  // An address that does not parse equals no stored origin and passes.
  if (!refused || engine::Origin::Parse(url) != refused) return std::nullopt;
  engine::HttpResponse r;
  r.outcome = engine::HttpOutcome::ConnectionFailed;
  r.error = "The backend's plain-http address is refused";
  return r;
}

// The refresh request itself: no connectivity test, no refresh, no request log line.
engine::Task<RefreshOutcome> RunRefresh() {
  RefreshOutcome out;
  const std::string refreshToken = AccessTokenCache::RefreshToken();
  // Without a refresh token there is nothing to ask for, and the empty outcome lets the caller
  // carry on.
  if (refreshToken.empty()) co_return out;
  if (auto refused = RefusedTarget(ApiUrl::RefreshToken())) {
    out.failure = std::move(*refused);
    co_return out;
  }
  engine::Log::Info("Refreshing Token Started");
  RefreshTokenData body;
  body.refreshToken = refreshToken;
  const std::string text = JsonContent(body).Text();
  // Goes straight to the client: Send would find the token expired and the refresh already
  // running, and would then wait for this very call to finish.
  engine::HttpResponse r = co_await RestClient::HttpClient().PostJson(ApiUrl::RefreshToken(), text);
  if (!r.IsReply()) {
    out.failure = std::move(r);
    co_return out;
  }
  try {
    const auto reply = engine::json::Decode<Jsend<AuthorizationData>>(r.Text());
    engine::Log::Info("Status: " + reply.status);
    if (reply.status == RestClient::SuccessStatus) {
      // The cache must be filled first, because the next line reads the new scheme and token back
      // from it.
      AccessTokenCache::SetAuthorizationData(reply.data);
      RestClient::SetAuthorizationToken(AccessTokenCache::Scheme(), AccessTokenCache::AccessToken());
      engine::Log::Info("Refreshing Token Success");
    } else {
      WipeAfterRefusal();
    }
  } catch (...) {
    // Kept instead of thrown, since an exception leaving here would skip the part of SharedRefresh
    // that lowers the flag and wakes the waiters, leaving them suspended.
    out.error = std::current_exception();
  }
  co_return out;
}
}  // namespace

engine::HttpClient& RestClient::HttpClient() {
  engine::HttpClient& client = engine::HttpClient::Shared();
  if (!State().configured) {
    // Raised before Configure, so a call back into this method from there would not recurse.
    State().configured = true;
    Configure(client);
  }
  return client;
}

void RestClient::Reset() {
  auto& st = State();
  // Must be lowered before the closing HttpClient call, which otherwise returns the client without
  // reading the settings again.
  st.configured = false;
  st.refreshing = false;
  st.waiters.clear();
  ClearAuthorization();
  ApiUrl::Reset();
  HttpClient();
}

void RestClient::SetAuthorizationToken(const std::string& scheme, const std::string& token) {
  HttpClient().SetAuthorization(scheme + " " + token);
  // Follows the token, not the header: an empty token makes HasAuthorization answer false.
  State().authorized = !token.empty();
}

void RestClient::ClearAuthorization() {
  // Takes the shared client directly, because HttpClient() would configure it as a side effect, in
  // Reset even before ApiUrl has been reset.
  engine::HttpClient::Shared().RemoveDefaultHeader("Authorization");
  State().authorized = false;
}

bool RestClient::HasAuthorization() { return State().authorized; }

// Calls onOffline on each failed test, so polling this would repeat the notice to the player.
bool RestClient::HasInternet() {
  if (engine::Reachability::IsReachable()) return true;
  if (onOffline) onOffline();
  return false;
}

// Matches wire keys, not C++ members: a new personal field in a record stays readable in the log
// until its key is added here.
std::string RestClient::MaskSecrets(std::string_view text) {
  // Secrets, and a child's personal data (names, login, Facebook id, phones, e-mail, home and
  // photo addresses).
  return engine::json::MaskMembers(text,
                                   {"password", "newPassword", "confirmNewPassword", "accessToken", "refreshToken",
                                    "firstName", "lastName", "middleName", "name", "phoneMobile", "phoneHome", "phone",
                                    "email", "address", "photoPath", "photoUrl", "login", "facebookId"},
                                   LogMask);
}

std::string RestClient::LoggableAddress(std::string_view url) {
  auto origin = engine::Origin::Parse(url);
  if (!origin) return LogMask;
  return origin->scheme + "://" + origin->host + ":" + std::to_string(origin->port) + "/" + LogMask;
}

void RestClient::LogCall(std::string_view prefix, const std::string& url, const std::string& reply,
                         const std::string* request) {
  std::string line(prefix);
  line += url;
  line += '\n';
  // A reply of 4096 bytes is logged whole; one of 4097 is cut and gets "... (4097 bytes in all)".
  // The cut comes before masking, so the masker may receive JSON that stops inside a value.
  if (reply.size() > kLoggedReplyBytes) {
    // A huge reply would become one huge log line; its start tells what it was.
    line += MaskSecrets(std::string_view(reply).substr(0, kLoggedReplyBytes));
    line += fmt::format("... ({} bytes in all)", reply.size());
  } else {
    line += MaskSecrets(reply);
  }
  if (request) {
    line += "\nRequest: ";
    line += MaskSecrets(*request);
  }
  engine::Log::Info(line);
}

// Calls that find the token expiring while a refresh runs wait for that one.
engine::Task<std::optional<engine::HttpResponse>> RestClient::SharedRefresh() {
  auto& st = State();
  RefreshOutcome out;
  // If A, B and C find the token expired together, A sends the refresh while B and C queue here,
  // and all three continue with A's outcome.
  if (st.refreshing) {
    engine::CompletionSource<RefreshOutcome> cs;
    st.waiters.push_back(cs);
    out = co_await cs.GetTask();
  } else {
    st.refreshing = true;
    out = co_await RunRefresh();
    auto& after = State();
    // The flag is lowered and the list moved out before anyone is woken: a resumed caller may
    // start another refresh and queue new waiters, which must not alter the list being walked.
    after.refreshing = false;
    auto waiters = std::move(after.waiters);
    after.waiters.clear();
    for (auto& w : waiters) w.SetResult(out);
  }
  if (out.error) std::rethrow_exception(out.error);
  co_return out.failure;
}

engine::Task<std::optional<engine::HttpResponse>> RestClient::RefreshIfExpired() {
  // An empty result means "go on and send". That covers a valid token and also a caller without a
  // refresh token, such as a first sign-in; a missing access token with a refresh token present
  // does trigger a refresh.
  if (AccessTokenCache::HasAccessToken() && !AccessTokenCache::IsAccessTokenExpired()) co_return std::nullopt;
  if (AccessTokenCache::RefreshToken().empty()) co_return std::nullopt;
  co_return co_await SharedRefresh();
}

engine::Task<void> RestClient::RefreshTokenIfExpired() {
  auto failure = co_await RefreshIfExpired();
  if (failure) throw RefreshFailedError(std::move(*failure));
}

// Skips the expiry test and renews even a valid token, but still joins a refresh already under
// way.
engine::Task<void> RestClient::RefreshToken() {
  auto failure = co_await SharedRefresh();
  if (failure) throw RefreshFailedError(std::move(*failure));
}

engine::Task<engine::HttpResponse> RestClient::Send(engine::HttpRequest request, engine::CancellationToken token) {
  HttpClient();  // configured, so a refused backend is known
  if (auto refused = RefusedTarget(request.url)) co_return std::move(*refused);
  auto failure = co_await RefreshIfExpired();
  if (failure) co_return std::move(*failure);
  engine::HttpResponse r = co_await HttpClient().Send(std::move(request), token);
  // Any status counts, 500 included. Refreshes and downloads bypass Send, so they do not trigger
  // the hook.
  if (r.IsReply() && onBackendAnswered) {
    auto answered = onBackendAnswered;  // the hook may replace itself
    answered();
  }
  co_return r;
}

// Success wins whatever the status code. Otherwise 200 gives Refused, 404 gives Rejected, and 401,
// 429, 503 or a redirect such as 302 give NotReached, which tells the caller that a later attempt
// may work.
RestClient::Delivery RestClient::DeliveryOf(long httpStatus, bool success) {
  if (success) return Delivery::Taken;
  if (httpStatus >= 200 && httpStatus <= 299) return Delivery::Refused;
  // Authorization, time-out and rate-limit replies clear up by themselves; other 4xx (a run of
  // another player among them) do not.
  if (httpStatus >= 400 && httpStatus <= 499 && httpStatus != 401 && httpStatus != 408 && httpStatus != 429)
    return Delivery::Rejected;
  return Delivery::NotReached;
}

void RestClient::LogUnreadableTaken(const std::string& url, long httpStatus, std::string_view why) {
  engine::Log::Warningf("POST: {} answered {} with a reply that cannot be read ({}); counted as delivered", url,
                        httpStatus, why);
}

engine::Task<Jsend<NoData>> RestClient::PostFileAsync(std::string url, std::vector<engine::MultipartPart> fileMultipartData) {
  if (!HasInternet()) co_return DefaultJsend<NoData>();
  engine::HttpResponse r = co_await Send(engine::HttpRequest::Multipart(url, std::move(fileMultipartData)), {});
  // The false marks a call without a cancellation token, so a time-out throws
  // OperationCanceledError here instead of returning an envelope.
  if (auto failed = FailureEnvelope<NoData>(r, false)) co_return *failed;
  const std::string text = r.Text();
  LogCall("POST_FILE: ", url, text);
  co_return Decode<NoData>(text);
}

engine::Task<Jsend<std::vector<std::uint8_t>>> RestClient::DownloadFileBytesAsync(std::string url,
                                                                                 engine::CancellationToken token) {
  using Bytes = std::vector<std::uint8_t>;
  if (!HasInternet()) co_return DefaultJsend<Bytes>();
  HttpClient();
  engine::HttpResponse r;
  // Tested here because the download does not use Send. It also means no token refresh, so a
  // picture can load while the session is expired.
  if (auto refused = RefusedTarget(url)) r = std::move(*refused);
  else r = co_await HttpClient().Get(url, token);
  if (auto failed = FailureEnvelope<Bytes>(r, true)) co_return *failed;
  // An error reply has a body too, and without this test its bytes would be handed on as the
  // picture.
  if (r.statusCode < 200 || r.statusCode > 299)
    co_return Jsend<Bytes>{HttpErrorStatus, "HTTP " + std::to_string(r.statusCode), Bytes{}};
  co_return Jsend<Bytes>{SuccessStatus, "", Bytes(r.body.begin(), r.body.end())};
}

}  // namespace core::rest
