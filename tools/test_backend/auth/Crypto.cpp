/*
 * Produces the random and hashed strings that TokenService hands out and stores. Both functions
 * fill a byte buffer through OpenSSL and turn it into lower-case hex, two characters per byte. A
 * failed OpenSSL call throws, so a caller never receives a partly filled result.
 */
#include "tools/test_backend/auth/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace test_backend {

namespace {
std::string ToHex(const unsigned char* p, std::size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    // High half first, so the byte 0xaf becomes "af".
    out.push_back(kDigits[p[i] >> 4]);
    out.push_back(kDigits[p[i] & 0x0f]);
  }
  return out;
}
}  // namespace

std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> buf(bytes);
  if (RAND_bytes(buf.data(), static_cast<int>(buf.size())) != 1) {
    throw std::runtime_error("random generator failed");
  }
  return ToHex(buf.data(), buf.size());
}

std::string Sha256Hex(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &len, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("sha256 failed");
  }
  // The buffer has room for the largest digest, so only the len bytes written are converted: 32
  // for SHA-256, giving 64 characters.
  return ToHex(digest, len);
}

}  // namespace test_backend
