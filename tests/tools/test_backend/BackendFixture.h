/*
 * Starts a real backend for each test and talks to it over loopback HTTP. Get, Post and Put send a
 * request with the usual headers and hand the reply to From, which yields an Answer; SessionFrom
 * turns an answer that carries tokens into a Session. SetUp must have run first, since Client asks
 * the running server for its port.
 */
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/test_backend/server/Server.h"

namespace test_backend::testing {

using nlohmann::json;

// A scratch folder removed with the fixture.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the XXXXXX in place, so pattern holds the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "test_backend_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    // With an error code, remove_all reports failure instead of throwing from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct Answer {
  int http = 0;           // 0: no reply (connection failed)
  httplib::Error error = httplib::Error::Success;
  std::string body;
  json envelope;          // discarded when the body is not JSON

  // Gives an empty string for a missing or non-JSON reply, on which value() would throw.
  std::string status() const { return envelope.is_object() ? envelope.value("status", "") : ""; }
  // Throws when the envelope has no data. The reference points into this Answer, which must
  // outlive it.
  const json& data() const { return envelope.at("data"); }
};

struct Session {
  int playerId = 0;
  std::string accessToken;
  std::string refreshToken;
};

// A running backend on a free port with the shipped seed, its SQLite file in a temp folder.
class BackendTest : public ::testing::Test {
 protected:
  static ServerOptions DefaultOptions(const TempDir& dir) {
    ServerOptions o;
    o.dbPath = (dir.path() / "backend.db").string();
    o.seedPath = KL_BACKEND_SEED_FILE;
    o.passwordIterations = 1000;  // keeps the suite fast; the format records the count
    return o;
  }

  void SetUp() override {
    spdlog::set_level(spdlog::level::err);
    StartWith(DefaultOptions(dir_));
  }

  void StartWith(ServerOptions options) {
    // The old server must let go of the file before make_unique builds the next one.
    server_.reset();
    server_ = std::make_unique<Server>(std::move(options));
    server_->Start(0);
  }

  httplib::Client Client() const {
    httplib::Client c("127.0.0.1", server_->Port());
    c.set_read_timeout(5, 0);
    return c;
  }

  static httplib::Headers Headers(const std::string& token) {
    httplib::Headers h{{"api-version", "1.0"}};
    if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
    return h;
  }

  static Answer From(const httplib::Result& r) {
    Answer a;
    a.error = r.error();
    // A failed request has no response to read; http stays 0 and the envelope null.
    if (!r) return a;
    a.http = r->status;
    a.body = r->body;
    a.envelope = json::parse(r->body, nullptr, false);
    return a;
  }

  Answer Get(const std::string& path, const std::string& token = {}) {
    auto c = Client();
    return From(c.Get(path, Headers(token)));
  }

  Answer Post(const std::string& path, const std::string& body, const std::string& token = {}) {
    auto c = Client();
    return From(c.Post(path, Headers(token), body, "application/json; charset=utf-8"));
  }

  Answer Put(const std::string& path, const std::string& body, const std::string& token = {}) {
    auto c = Client();
    return From(c.Put(path, Headers(token), body, "application/json; charset=utf-8"));
  }

  Session SessionFrom(const Answer& a) {
    // A refusal is recorded but does not stop here; at() on its null data then throws.
    EXPECT_EQ(a.status(), "Success") << a.body;
    Session s;
    s.accessToken = a.data().at("accessToken").get<std::string>();
    s.refreshToken = a.data().at("refreshToken").get<std::string>();
    const auto profile = Get("/people/profile", s.accessToken);
    s.playerId = profile.data().at("playerId").get<int>();
    return s;
  }

  Session SignUp(const std::string& login, const std::string& password = "secret-1") {
    // AccountTest expects this gender, birth year and 2 back in the profile.
    json body = {{"login", login}, {"password", password}, {"gender", "Male"},
                 {"birthYear", 2016}, {"continentId", 2}, {"userRole", "Player"}};
    return SessionFrom(Post("/auth/signup", body.dump()));
  }

  Session QuickSignUp() { return SessionFrom(Post("/auth/signup/quick", R"({"gender":2})")); }

  // Declared before server_, so destroyed after it: the server closes its file before the folder
  // goes.
  TempDir dir_;
  std::unique_ptr<Server> server_;
};

}  // namespace test_backend::testing
