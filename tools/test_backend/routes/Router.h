#pragma once

#include <functional>
#include <string>

#include "tools/test_backend/routes/Reply.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace test_backend {

struct Backend;

// One request as an endpoint sees it: checked headers, parsed body, the signed-in player.
struct Call {
  const httplib::Request& req;
  Backend& backend;
  Json body = Json::object();
  int playerId = 0;
};

using Handler = std::function<Reply(Call&)>;

struct Policy {
  DataKind kind = DataKind::None;
  bool auth = false;        // needs "Authorization: Bearer <unexpired access token>"
  bool json = false;        // the body must be a JSON object (an empty body counts as {})
  bool apiVersion = true;   // needs "api-version: 1.0"
};

// Registers endpoints with the shared checks, the envelope and fault injection around them.
class Router {
 public:
  Router(httplib::Server& http, Backend& backend) : http_(http), backend_(backend) {}

  // `endpoint` names the endpoint for faults and logs, e.g. "auth/signin".
  void Get(const std::string& pattern, const std::string& endpoint, Policy policy, Handler handler);
  void Post(const std::string& pattern, const std::string& endpoint, Policy policy, Handler handler);
  void Put(const std::string& pattern, const std::string& endpoint, Policy policy, Handler handler);
  void Delete(const std::string& pattern, const std::string& endpoint, Policy policy, Handler handler);

 private:
  void Serve(const char* method, const std::string& endpoint, const Policy& policy, const Handler& handler,
             const httplib::Request& req, httplib::Response& res);
  Reply Run(const Policy& policy, const Handler& handler, const httplib::Request& req);

  httplib::Server& http_;
  Backend& backend_;
};

Json EmptyData(DataKind kind);
std::string EnvelopeText(const std::string& status, const std::string& message, const Json& data);

}  // namespace test_backend
