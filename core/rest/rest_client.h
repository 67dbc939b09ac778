#pragma once
// The app's only way to the backend: the one shared HTTP client and its awaitable verbs. Every
// verb tests connectivity first, refreshes the sign-in token when needed (the download aside),
// sends, logs (with secrets masked) and decodes the reply into a Jsend envelope. A missing
// network or a failed connection comes back as an envelope; a time-out of a verb without a
// cancellation signal, and a reply that is no envelope, fail the verb.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/rest/jsend.h"
#include "core/rest/json_content.h"
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/json/wire_reader.h"
#include "engine/net/http_client.h"

namespace core::rest {

class RestClient {
 public:
  static constexpr const char* SuccessStatus = "Success";
  static constexpr const char* NoInternetConnectionStatus = "No Internet Connection";
  static constexpr const char* NoInternetConnectionMessage = "NoInternetConnection";
  static constexpr const char* TaskCanceledStatus = " A task was canceled";
  // A download whose reply is not 2xx: callers treat it as "no picture".
  static constexpr const char* HttpErrorStatus = "Http Error";
  static constexpr const char* ApiVersionKey = "api-version";
  static constexpr const char* ApiVersionValue = "1.0";  // the setting's default
  static constexpr const char* LogMask = "***";

  // Shows the no-connection picture toast; the shell sets it. Unset: nothing is shown.
  static inline std::function<void()> onOffline;
  // Called whenever the backend answered a request (any status): work that waits for the
  // backend to be back (the statistics outbox) goes then.
  static inline std::function<void()> onBackendAnswered;

  // How a post reached the backend, for a caller that must neither lose nor double it.
  enum class Delivery {
    Taken,       // a "Success" envelope, or a 2xx reply whose body cannot be read or broke off (logged)
    Refused,     // the backend answered a 2xx with another envelope status: it may take it later
    Rejected,    // a 4xx that will not change (not 401, 408 or 429): sending again cannot help
    NotReached,  // offline, no reply, a time-out, a 5xx, an authorization or rate-limit reply
  };
  template <class TResponse>
  struct PostOutcome {
    Delivery delivery = Delivery::NotReached;
    Jsend<TResponse> reply;
    long httpStatus = 0;  // 0 without a status line
  };
  // A logged reply body is cut to this many bytes, its size named.
  static constexpr std::size_t kLoggedReplyBytes = 4096;

  // The shared client, configured from the settings on first use.
  static engine::HttpClient& HttpClient();
  static void SetAuthorizationToken(const std::string& scheme, const std::string& token);
  // Drops the authorization header (sign-out, a refused refresh).
  static void ClearAuthorization();
  // A player's authorization header is set: a stored session was restored or a sign-in made.
  static bool HasAuthorization();

  // Both fail with RefreshFailedError when the refresh request itself failed, and with
  // engine::json::JsonError when its reply is no envelope.
  static engine::Task<void> RefreshTokenIfExpired();
  static engine::Task<void> RefreshToken();

  template <class TResponse>
  static engine::Task<Jsend<TResponse>> GetAsync(std::string url);
  template <class TResponse>
  static engine::Task<Jsend<TResponse>> GetAsync(std::string url, engine::CancellationToken token);
  template <class TRequest, class TResponse>
  static engine::Task<Jsend<TResponse>> PostAsync(std::string url, TRequest requestData);
  // PostAsync that never fails and says whether the backend took the post.
  template <class TRequest, class TResponse>
  static engine::Task<PostOutcome<TResponse>> PostForDeliveryAsync(std::string url, TRequest requestData);
  template <class TRequest, class TResponse>
  static engine::Task<Jsend<TResponse>> PutAsync(std::string url, TRequest requestData);
  static engine::Task<Jsend<NoData>> PostFileAsync(std::string url, std::vector<engine::MultipartPart> fileMultipartData);
  template <class TResponse>
  static engine::Task<Jsend<TResponse>> AsyncPost_FormUrlEncoded(std::string url, engine::HttpFields content);
  // "Success" only for a 2xx reply; the body's bytes in data.
  static engine::Task<Jsend<std::vector<std::uint8_t>>> DownloadFileBytesAsync(std::string url,
                                                                              engine::CancellationToken token);

  static bool HasInternet();
  template <class TResponse>
  static Jsend<TResponse> DefaultJsend() {
    return {NoInternetConnectionStatus, NoInternetConnectionMessage, TResponse{}};
  }

  // Password, token and personal-data members (names, phones, e-mail, addresses) replaced by
  // LogMask, JSON-aware.
  static std::string MaskSecrets(std::string_view text);
  // An address as the log may show it: its server only, since a photo's path is personal data.
  static std::string LoggableAddress(std::string_view url);

  // Tests: re-reads the settings into the shared client, drops its authorization header and
  // forgets a refresh under way.
  static void Reset();

  class RefreshFailedError : public std::runtime_error {
   public:
    explicit RefreshFailedError(engine::HttpResponse r) : std::runtime_error(r.error), response(std::move(r)) {}
    engine::HttpResponse response;
  };

 private:
  // Refresh-before-send, then the request. A refresh that failed to reach the backend comes
  // back as that failure, without sending; an undecodable refresh reply throws.
  static engine::Task<engine::HttpResponse> Send(engine::HttpRequest request, engine::CancellationToken token);
  static engine::Task<std::optional<engine::HttpResponse>> RefreshIfExpired();
  static engine::Task<std::optional<engine::HttpResponse>> SharedRefresh();

  // The failure envelope of a request that got no reply; throws when such a failure fails the verb.
  template <class TResponse>
  static std::optional<Jsend<TResponse>> FailureEnvelope(const engine::HttpResponse& r, bool cancellable) {
    if (r.IsReply()) return std::nullopt;
    if (r.outcome == engine::HttpOutcome::ConnectionFailed)
      return Jsend<TResponse>{NoInternetConnectionStatus, r.error, TResponse{}};
    if (cancellable) return Jsend<TResponse>{TaskCanceledStatus, r.error, TResponse{}};
    throw engine::OperationCanceledError();
  }
  template <class TResponse>
  static Jsend<TResponse> Decode(const std::string& text) {
    return engine::json::Decode<Jsend<TResponse>>(text);
  }
  static void LogCall(std::string_view prefix, const std::string& url, const std::string& reply,
                      const std::string* request = nullptr);
  static Delivery DeliveryOf(long httpStatus, bool success);
  static void LogUnreadableTaken(const std::string& url, long httpStatus, std::string_view why);
};

template <class TResponse>
engine::Task<Jsend<TResponse>> RestClient::GetAsync(std::string url) {
  if (!HasInternet()) co_return DefaultJsend<TResponse>();
  engine::HttpResponse r = co_await Send(engine::HttpRequest::Get(url), {});
  if (auto failed = FailureEnvelope<TResponse>(r, false)) co_return *failed;
  const std::string text = r.Text();
  LogCall("GET: ", url, text);
  co_return Decode<TResponse>(text);
}

template <class TResponse>
engine::Task<Jsend<TResponse>> RestClient::GetAsync(std::string url, engine::CancellationToken token) {
  if (!HasInternet()) co_return DefaultJsend<TResponse>();
  engine::HttpResponse r = co_await Send(engine::HttpRequest::Get(url), token);
  if (auto failed = FailureEnvelope<TResponse>(r, true)) co_return *failed;
  co_return Decode<TResponse>(r.Text());
}

template <class TRequest, class TResponse>
engine::Task<Jsend<TResponse>> RestClient::PostAsync(std::string url, TRequest requestData) {
  if (!HasInternet()) co_return DefaultJsend<TResponse>();
  const std::string body = JsonContent(requestData).Text();
  engine::HttpResponse r = co_await Send(engine::HttpRequest::Json(engine::HttpMethod::Post, url, body), {});
  if (auto failed = FailureEnvelope<TResponse>(r, false)) co_return *failed;
  const std::string text = r.Text();
  LogCall("POST: ", url, text, &body);
  co_return Decode<TResponse>(text);
}

template <class TRequest, class TResponse>
engine::Task<RestClient::PostOutcome<TResponse>> RestClient::PostForDeliveryAsync(std::string url, TRequest requestData) {
  using Out = PostOutcome<TResponse>;
  if (!HasInternet()) co_return Out{Delivery::NotReached, DefaultJsend<TResponse>()};
  const std::string body = JsonContent(requestData).Text();
  engine::HttpResponse r = co_await Send(engine::HttpRequest::Json(engine::HttpMethod::Post, url, body), {});
  const bool answered2xx = r.statusCode >= 200 && r.statusCode <= 299;
  if (!r.IsReply()) {
    if (answered2xx) {  // the status line came, then the body broke off: the backend took it
      LogUnreadableTaken(url, r.statusCode, r.error);
      co_return Out{Delivery::Taken, Jsend<TResponse>{SuccessStatus, "", TResponse{}}, r.statusCode};
    }
    const char* status = r.outcome == engine::HttpOutcome::ConnectionFailed ? NoInternetConnectionStatus : TaskCanceledStatus;
    co_return Out{Delivery::NotReached, Jsend<TResponse>{status, r.error, TResponse{}}, r.statusCode};
  }
  const std::string text = r.Text();
  LogCall("POST: ", url, text, &body);
  try {
    Jsend<TResponse> reply = Decode<TResponse>(text);
    const Delivery d = DeliveryOf(r.statusCode, reply.status == SuccessStatus);
    co_return Out{d, std::move(reply), r.statusCode};
  } catch (const std::exception& e) {
    if (!answered2xx) co_return Out{DeliveryOf(r.statusCode, false), Jsend<TResponse>{"", e.what(), TResponse{}}, r.statusCode};
    LogUnreadableTaken(url, r.statusCode, e.what());
    co_return Out{Delivery::Taken, Jsend<TResponse>{SuccessStatus, "", TResponse{}}, r.statusCode};
  }
}

template <class TRequest, class TResponse>
engine::Task<Jsend<TResponse>> RestClient::PutAsync(std::string url, TRequest requestData) {
  if (!HasInternet()) co_return DefaultJsend<TResponse>();
  const std::string body = JsonContent(requestData).Text();
  engine::HttpResponse r = co_await Send(engine::HttpRequest::Json(engine::HttpMethod::Put, url, body), {});
  if (auto failed = FailureEnvelope<TResponse>(r, false)) co_return *failed;
  const std::string text = r.Text();
  LogCall("PUT: ", url, text, &body);
  co_return Decode<TResponse>(text);
}

template <class TResponse>
engine::Task<Jsend<TResponse>> RestClient::AsyncPost_FormUrlEncoded(std::string url, engine::HttpFields content) {
  if (!HasInternet()) co_return DefaultJsend<TResponse>();
  engine::HttpResponse r = co_await Send(engine::HttpRequest::Form(url, content), {});
  if (auto failed = FailureEnvelope<TResponse>(r, false)) co_return *failed;
  const std::string text = r.Text();
  LogCall("POST: ", url, text);
  co_return Decode<TResponse>(text);
}

}  // namespace core::rest
