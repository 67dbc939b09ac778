/*
 * Runs HttpClient against a local HTTPS server to check which certificates it accepts. The fixture
 * builds the server from the generated certificate and starts it before each test, and a client
 * learns of the test CA only through caFile. A refused connection has to show up both as
 * ConnectionFailed in the client and as no request recorded by the server.
 */
#include <gtest/gtest.h>

#include "engine/net/http_client.h"
#include "pump.h"
#include "recording_server.h"
#include "test_certificates.h"

namespace engine {
namespace {

using test::Await;
using namespace std::chrono_literals;

class HttpsTest : public ::testing::Test {
 protected:
  HttpsTest() : certs(test::TestCertificates::Get()), server(certs.serverCert, certs.serverKey) {}
  void SetUp() override { server.Start(); }
  // Has to stay declared above server: members are initialized in declaration order, and the
  // server is built from these paths.
  const test::TestCertificates& certs;
  test::RecordingServer server;
};

TEST_F(HttpsTest, TrustedCaAndMatchingHostSucceed) {
  HttpClient client(HttpClientSettings{.baseAddress = server.Url("/"), .caFile = certs.caFile, .timeout = 5s});
  client.SetAuthorization("Bearer t");
  for (int i = 0; i < 2; ++i) {  // the second one rides the kept connection
    HttpResponse r = Await(client, client.PostJson(server.Url("/echo"), "{}"));
    ASSERT_EQ(r.outcome, HttpOutcome::Reply) << r.error;
    EXPECT_EQ(r.body, "ok");
  }
  auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Header("Authorization"), "Bearer t");
  // Equal client ports show that both requests used one TCP connection.
  EXPECT_EQ(seen[0].remotePort, seen[1].remotePort);
}

TEST_F(HttpsTest, UntrustedOrMismatchedCertificateFails) {
  struct Case {
    const char* name;
    std::string caFile;
    std::string host;
  };
  // Each row breaks one condition and keeps the other: first the right host with an unknown CA,
  // then the known CA with a host name the certificate does not list.
  const Case cases[] = {
      {"system store does not know the test CA", "", "127.0.0.1"},
      {"certificate names 127.0.0.1, not localhost", certs.caFile, "localhost"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpClient client(HttpClientSettings{.baseAddress = "", .caFile = c.caFile, .timeout = 5s});
    HttpResponse r = Await(client, client.Get(server.Url("/echo", c.host)));
    EXPECT_EQ(r.outcome, HttpOutcome::ConnectionFailed);
    EXPECT_FALSE(r.error.empty());
  }
  EXPECT_EQ(server.SeenCount(), 0u);
}

TEST_F(HttpsTest, MissingCaFileFailsTheRequest) {
  // The bad path surfaces as a failed request; constructing the client with it does not throw.
  HttpClient client(HttpClientSettings{.baseAddress = "", .caFile = "/nonexistent/ca.pem", .timeout = 5s});
  HttpResponse r = Await(client, client.Get(server.Url("/echo")));
  EXPECT_EQ(r.outcome, HttpOutcome::ConnectionFailed);
  EXPECT_EQ(server.SeenCount(), 0u);
}

}  // namespace
}  // namespace engine
