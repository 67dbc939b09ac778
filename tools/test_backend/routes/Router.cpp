/*
 * Wraps each endpoint in the same steps: record the request, apply a planned fault, check headers
 * and body, run the handler under the backend lock and write the answer. Serve drives the whole
 * path and calls Run for the checks and the handler, unless a fault replaces the reply. Run turns
 * every refusal and standard exception into a Reply, so Serve has one place to build the envelope
 * or send raw bytes. Body faults and dropped connections are applied last, after the handler has
 * done its work.
 */
#include "tools/test_backend/routes/Router.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <thread>

#include "tools/test_backend/server/Backend.h"

namespace test_backend {

namespace {
constexpr const char* kJsonType = "application/json; charset=utf-8";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The casts matter: tolower is undefined for negative values, which a plain char above 127 can
// have.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}
}  // namespace

// Supplies the data member when a reply has none, as refusals do, so that the client still finds
// the type it decodes for this endpoint.
Json EmptyData(DataKind kind) {
  switch (kind) {
    case DataKind::None: return Json::object();
    case DataKind::Object: return nullptr;
    case DataKind::List: return Json::array();
    case DataKind::Int: return 0;
  }
  return nullptr;
}

std::string EnvelopeText(const std::string& status, const std::string& message, const Json& data) {
  Json env;
  env["status"] = status;
  env["message"] = message;
  env["data"] = data;
  // Writes compact text and replaces invalid UTF-8 instead of throwing. This runs outside the try
  // block of Run, so an exception here would not become a 500 reply.
  return env.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Router::Get(const std::string& pattern, const std::string& endpoint, Policy policy, Handler handler) {
  // The lambda keeps its own copies of the endpoint, policy and handler but only a pointer to this
  // router, which must therefore live as long as the server can take requests.
  http_.Get(pattern, [this, endpoint, policy, handler](const httplib::Request& req, httplib::Response& res) {
    Serve("GET", endpoint, policy, handler, req, res);
  });
}

void Router::Post(const std::string& pattern, const std::string& endpoint, Policy policy, Handler handler) {
  http_.Post(pattern, [this, endpoint, policy, handler](const httplib::Request& req, httplib::Response& res) {
    Serve("POST", endpoint, policy, handler, req, res);
  });
}

void Router::Put(const std::string& pattern, const std::string& endpoint, Policy policy, Handler handler) {
  http_.Put(pattern, [this, endpoint, policy, handler](const httplib::Request& req, httplib::Response& res) {
    Serve("PUT", endpoint, policy, handler, req, res);
  });
}

void Router::Delete(const std::string& pattern, const std::string& endpoint, Policy policy, Handler handler) {
  http_.Delete(pattern, [this, endpoint, policy, handler](const httplib::Request& req, httplib::Response& res) {
    Serve("DELETE", endpoint, policy, handler, req, res);
  });
}

Reply Router::Run(const Policy& policy, const Handler& handler, const httplib::Request& req) {
  Call call{req, backend_};
  if (policy.apiVersion) {
    const std::string version = req.get_header_value("api-version");
    if (version.empty()) return Refuse(400, "Header 'api-version' is required");
    if (version != "1.0") return Refuse(400, "Unsupported api-version '" + version + "'");
  }
  if (policy.json) {
    if (req.body.size() > backend_.options.maxJsonBody) return Refuse(413, "Request body is too large");
    if (!req.body.empty()) {
      // The last argument turns parse exceptions off; bad input gives a discarded value, tested on
      // the next line.
      call.body = Json::parse(req.body, nullptr, false);
      if (call.body.is_discarded()) return Refuse(400, "Request body is not valid JSON");
      if (!call.body.is_object()) return Refuse(400, "Request body must be a JSON object");
    }
  }
  // Taken after the header and body checks, which need no shared state, and held until the handler
  // returns. Handlers therefore must not lock this mutex again.
  std::lock_guard lock(backend_.mutex);
  try {
    if (policy.auth) {
      const std::string header = req.get_header_value("Authorization");
      if (header.empty()) return Refuse(401, "Authorization header is required");
      // The view points into header, which has to stay alive until the token is checked. For "
      // bearer  abc " the trimmed text has its first blank at 6, giving the scheme "bearer" and,
      // trimmed again, the token "abc".
      const std::string_view value = Trim(header);
      const auto blank = value.find(' ');
      if (blank == std::string_view::npos || !EqualsNoCase(value.substr(0, blank), TokenService::kScheme)) {
        return Refuse(401, "Authorization header must be 'Bearer <access token>'");
      }
      auto player = backend_.tokens.Authenticate(backend_.db, Trim(value.substr(blank + 1)), backend_.clock.Now());
      if (!player) return Refuse(401, "The access token is unknown or has expired");
      call.playerId = *player;
    }
    // Endpoints without the auth flag arrive here with playerId still 0.
    return handler(call);
  } catch (const BadRequest& e) {
    return Refuse(400, e.what());
  } catch (const std::exception& e) {
    // The details go to the log only; the client gets a general message.
    spdlog::error("test backend: {} {} failed: {}", req.method, req.path, e.what());
    return Refuse(500, "Internal server error");
  }
}

void Router::Serve(const char* method, const std::string& endpoint, const Policy& policy, const Handler& handler,
                   const httplib::Request& req, httplib::Response& res) {
  // Recorded before any check, so refused and faulted requests are counted too.
  backend_.faults.Record({method, endpoint, req.has_header("Authorization")});
  const auto fault = backend_.faults.Take(method, endpoint);
  // Sleeps before the backend lock is taken, so a delayed request does not hold up the others.
  if (fault && fault->delay.count() > 0) std::this_thread::sleep_for(fault->delay);

  Reply reply;
  // The handler is skipped here, so a replaced reply changes nothing in the database. Other faults
  // let it run, and its changes stay even if the client gets a broken body.
  if (fault && fault->ReplacesReply()) {
    reply.http = fault->httpStatus != 0 ? fault->httpStatus : 200;
    reply.status = fault->status.value_or("Error");
    reply.message = fault->message;
  } else {
    reply = Run(policy, handler, req);
  }

  std::string body;
  std::string type;
  if (reply.raw) {
    body = std::move(reply.raw->bytes);
    type = reply.raw->contentType;
  } else {
    body = EnvelopeText(reply.status, reply.message, reply.data ? *reply.data : EmptyData(policy.kind));
    type = kJsonType;
  }
  if (fault) {
    switch (fault->body) {
      case Fault::Body::Normal: break;
      case Fault::Body::NonJson:
        body = "<html><body><h1>Bad Gateway</h1></body></html>";
        type = "text/html";
        break;
      // Half of the text is kept, rounded down: 101 bytes become 50, which leaves an envelope cut
      // off in the middle.
      case Fault::Body::Truncated: body.resize(body.size() / 2); break;
      case Fault::Body::Empty: body.clear(); break;
    }
  }
  res.status = reply.http;
  if (fault && fault->dropConnection) {
    // Headers go out, then the connection closes before the body.
    res.set_content_provider(body.size() + 1, type, [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
  } else {
    res.set_content(body, type);
  }
  if (reply.status != "Success") {
    spdlog::warn("test backend: {} {} -> {} {}: {}", method, req.path, reply.http, reply.status, reply.message);
  } else {
    spdlog::debug("test backend: {} {} -> {}", method, req.path, reply.http);
  }
}

}  // namespace test_backend
