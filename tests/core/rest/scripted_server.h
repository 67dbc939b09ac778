/*
 * Runs an HTTP server on a background thread while the test chooses its replies and reads back
 * what arrived. A GET, POST or PUT is copied into a Seen, recorded, and answered by the handler
 * set at that moment, or by an empty success envelope if there is none. One mutex guards the
 * handler, the record and the release flag, which the test and the server threads share.
 */
#pragma once
// A cpp-httplib server on 127.0.0.1 whose replies the test scripts, recording every request.
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace core::rest::test {

struct Seen {
  std::string method;
  std::string target;  // path and query as sent
  std::string body;
  httplib::Headers headers;
  httplib::MultipartFormDataMap files;
  // Gives an empty string for a missing header; HasHeader tells missing from empty.
  std::string Header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
  bool HasHeader(const std::string& name) const { return headers.find(name) != headers.end(); }
};

struct Scripted {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  bool stall = false;  // wait until released
};

class ScriptedServer {
 public:
  using Handler = std::function<Scripted(const Seen&)>;

  ScriptedServer() {
    auto any = [this](const httplib::Request& req, httplib::Response& res) {
      Seen s{req.method, req.target, req.body, req.headers, req.files};
      // Copied under the lock but called outside it, so a handler may take its time or call
      // Requests without a deadlock.
      Handler h;
      {
        std::lock_guard lock(m_);
        seen_.push_back(s);
        h = handler_;
      }
      Scripted reply = h ? h(s) : Scripted{200, R"({"status":"Success","message":"","data":null})"};
      if (reply.stall) {
        std::unique_lock lock(m_);
        // The wait gives up the lock meanwhile. Once released, later stalls pass straight through,
        // as the flag is never cleared.
        cv_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
      }
      res.status = reply.status;
      res.set_content(reply.body, reply.contentType);
    };
    server_.set_keep_alive_max_count(1);  // so stopping never waits on an idle connection
    const char* all = R"(/.*)";
    server_.Get(all, any);
    server_.Post(all, any);
    server_.Put(all, any);
    // Bound before the thread starts, so the port is known when the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 1000000 && !server_.is_running(); ++i) std::this_thread::yield();
  }
  // Stalled handlers are released first; otherwise stopping could wait up to ten seconds for them.
  ~ScriptedServer() {
    Release();
    server_.stop();
    thread_.join();
  }

  std::string BaseUrl(const std::string& host = "127.0.0.1") const {
    return "http://" + host + ":" + std::to_string(port_) + "/";
  }
  void SetHandler(Handler h) {
    std::lock_guard lock(m_);
    handler_ = std::move(h);
  }
  std::vector<Seen> Requests() {
    std::lock_guard lock(m_);
    return seen_;
  }
  void ClearRequests() {
    std::lock_guard lock(m_);
    seen_.clear();
  }
  void Release() {
    {
      std::lock_guard lock(m_);
      released_ = true;
    }
    cv_.notify_all();
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex m_;
  std::condition_variable cv_;
  bool released_ = false;
  Handler handler_;
  std::vector<Seen> seen_;
};

// Pastes its parts in unescaped: dataJson must be valid JSON, and the other two must need no
// escaping.
inline std::string Envelope(const std::string& status, const std::string& dataJson = "null",
                            const std::string& message = "") {
  return R"({"status":")" + status + R"(","message":")" + message + R"(","data":)" + dataJson + "}";
}

}  // namespace core::rest::test
