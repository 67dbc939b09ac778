/*
 * Runs openssl through one shell script and hands out the paths of the resulting CA file, server
 * certificate and server key. Get() does this on its first call and returns the same object
 * afterwards, so a reference to it stays valid between tests. Failure is thrown as runtime_error.
 */
#pragma once
// A throw-away CA and a server certificate for 127.0.0.1 signed by it, made with the openssl
// command line in a fresh temp folder (once per test program).
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine::test {

struct TestCertificates {
  std::string caFile;
  std::string serverCert;
  std::string serverKey;

  static const TestCertificates& Get() {
    static const TestCertificates certs = Make();
    return certs;
  }

 private:
  static TestCertificates Make() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kl-net-certs-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the buffer, so tmpl holds the real folder name only after
    // this call.
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("no temp folder for certificates");
    const std::string d = tmpl;
    const std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    // The steps are joined by &&, so one failing step makes the whole script fail. The address is
    // given as an IP entry in subjectAltName, which is why a client that connects to localhost
    // finds no match.
    const std::string script =
        "(cd '" + d + "' && "
        "openssl req -x509 " + ec + " -keyout ca.key -out ca.pem -days 2 -subj '/CN=KL Test CA' "
        "-addext 'basicConstraints=critical,CA:TRUE' -addext 'keyUsage=critical,keyCertSign,cRLSign' && "
        "openssl req " + ec + " -keyout server.key -out server.csr -subj '/CN=127.0.0.1' && "
        "printf 'subjectAltName=IP:127.0.0.1\\nbasicConstraints=CA:FALSE\\n"
        "keyUsage=digitalSignature\\nextendedKeyUsage=serverAuth\\n' > ext.cnf && "
        "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem "
        "-days 2 -extfile ext.cnf"
        ") >/dev/null 2>&1";
    if (std::system(script.c_str()) != 0) throw std::runtime_error("openssl could not make the test certificates");
    return {d + "/ca.pem", d + "/server.pem", d + "/server.key"};
  }
};

}  // namespace engine::test
