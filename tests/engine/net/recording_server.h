/*
 * Serves fixed routes through a LocalServer and keeps a copy of each request the echo and stall
 * routes receive, so a test can check what a client really sent. Handlers run on the server's
 * threads while the test reads from its own, so one mutex guards both the list and the release
 * flag. A test calls Start(), makes its requests, then reads Seen(); stalled handlers wait on the
 * condition variable until Release() or a time limit.
 */
#pragma once
// A local server whose routes record what arrived, plus routes that answer slowly or stall
// until the test releases them.
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "local_server.h"

namespace engine::test {

struct SeenRequest {
  std::string method;
  std::string path;
  std::string body;
  httplib::Headers headers;
  httplib::MultipartFormDataMap files;
  httplib::Params params;
  int remotePort = 0;

  // Returns an empty string both for a missing header and for one with an empty value; HasHeader()
  // tells them apart.
  std::string Header(const std::string& name) const {
    auto it = headers.find(name);  // httplib compares header names case-insensitively
    return it == headers.end() ? std::string() : it->second;
  }
  bool HasHeader(const std::string& name) const { return headers.find(name) != headers.end(); }
};

class RecordingServer {
 public:
  RecordingServer() { Routes(); }
  RecordingServer(const std::string& cert, const std::string& key) : server_(cert, key) { Routes(); }
  // Releases first, because Stop() joins the server thread and a handler still waiting would hold
  // it up until its wait ran out.
  ~RecordingServer() {
    Release();
    server_.Stop();
  }

  void Start() { server_.Start(); }
  std::string Url(const std::string& path, const std::string& host = "127.0.0.1") const { return server_.Url(path, host); }
  LocalServer& Server() { return server_; }

  // Returns a copy taken under the lock, so requests that arrive later cannot change it while the
  // test looks at it.
  std::vector<SeenRequest> Seen() {
    std::lock_guard lock(m_);
    return seen_;
  }
  size_t SeenCount() {
    std::lock_guard lock(m_);
    return seen_.size();
  }
  // Lets every stalled handler finish.
  void Release() {
    {
      std::lock_guard lock(m_);
      // Set under the mutex so that a handler about to wait cannot miss the wake-up. It is not
      // reset, so stall requests made after a release no longer wait.
      released_ = true;
    }
    cv_.notify_all();
  }

 private:
  void Record(const httplib::Request& req) {
    std::lock_guard lock(m_);
    // The values are matched to the fields of SeenRequest by position, so the two orders must
    // change together.
    seen_.push_back({req.method, req.path, req.body, req.headers, req.files, req.params, req.remote_port});
  }
  void WaitReleased() {
    std::unique_lock lock(m_);
    // The predicate lets a handler that arrives after Release() pass at once. The 10 second limit
    // ends the wait even if nobody releases it.
    cv_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
  }

  void Routes() {
    auto echo = [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      res.set_content("ok", "text/plain");
    };
    server_->Get("/echo", echo);
    server_->Post("/echo", echo);
    server_->Put("/echo", echo);
    server_->Get("/html500", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("<html><body>Internal Server Error</body></html>", "text/html");
    });
    server_->Get("/binary404", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      // The body contains zero bytes, so its length, 8, is passed explicitly.
      res.set_content(std::string("\x89PNG\0\xFF\x00x", 8), "application/octet-stream");
    });
    server_->Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      res.set_content("slow", "text/plain");
    });
    server_->Get("/fast", [](const httplib::Request&, httplib::Response& res) { res.set_content("fast", "text/plain"); });
    server_->Get("/headers", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Note", "time: 10:30  ");
      // set_header adds a field rather than replacing one, so the reply carries two Set-Cookie
      // lines.
      res.set_header("Set-Cookie", "a=1");
      res.set_header("Set-Cookie", "b=2");
      res.set_content("h", "text/plain");
    });
    server_->Get("/stall", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      WaitReleased();
      res.set_content("late", "text/plain");
    });
    // Headers and the first bytes of the body, then nothing until released.
    server_->Get("/stall-body", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      // httplib calls the provider again with the number of bytes written so far: at offset 0 it
      // sends 7 bytes, and the next call, at offset 7, waits and then ends the body.
      res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
        if (offset == 0) {
          sink.write("partial", 7);
          return true;
        }
        WaitReleased();
        sink.done();
        return true;
      });
    });
  }

  LocalServer server_;
  std::mutex m_;
  std::condition_variable cv_;
  bool released_ = false;
  std::vector<SeenRequest> seen_;
};

}  // namespace engine::test
