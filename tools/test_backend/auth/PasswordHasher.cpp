/*
 * Turns a password into a self-describing text record and checks passwords against such records.
 * Hash draws a fresh salt, derives a key and joins the prefix, iteration count, salt and key with
 * dollar signs. Verify splits the record, derives again with the record's own salt and count, and
 * compares the keys. A malformed record makes Verify return false, while a failing OpenSSL call
 * throws.
 */
#include "tools/test_backend/auth/PasswordHasher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace test_backend {

namespace {
constexpr std::string_view kPrefix = "pbkdf2-sha256";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

std::string ToHex(const std::vector<unsigned char>& v) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : v) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 0x0f]);
  }
  return out;
}

// Strict inverse of ToHex that also accepts upper-case digits. After a false result, out may hold
// the bytes read so far and should not be used.
bool FromHex(std::string_view hex, std::vector<unsigned char>& out) {
  if (hex.size() % 2 != 0) return false;
  out.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    auto [p, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    // The end pointer is checked because from_chars stops quietly at the first bad character: "1g"
    // would otherwise pass as 1.
    if (ec != std::errc() || p != hex.data() + i + 2) return false;
    out.push_back(static_cast<unsigned char>(value));
  }
  return true;
}

std::vector<unsigned char> Derive(std::string_view password, const std::vector<unsigned char>& salt,
                                  int iterations) {
  std::vector<unsigned char> out(kHashBytes);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(out.size()),
                        out.data()) != 1) {
    throw std::runtime_error("pbkdf2 failed");
  }
  return out;
}
}  // namespace

std::string PasswordHasher::Hash(std::string_view password) const {
  std::vector<unsigned char> salt(kSaltBytes);
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) throw std::runtime_error("random generator failed");
  return std::string(kPrefix) + "$" + std::to_string(iterations_) + "$" + ToHex(salt) + "$" +
         ToHex(Derive(password, salt, iterations_));
}

bool PasswordHasher::Verify(std::string_view password, std::string_view stored) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const auto pos = stored.find('$', start);
    // Empty pieces are kept, so a trailing dollar sign adds a fifth part and the count check below
    // rejects the record.
    parts.push_back(stored.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
    if (pos == std::string_view::npos) break;
    start = pos + 1;
  }
  if (parts.size() != 4 || parts[0] != kPrefix) return false;
  int iterations = 0;
  auto [p, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
  // The whole field must be a number of at least 1, so "100x", "0" and a value too large for int
  // are all refused.
  if (ec != std::errc() || p != parts[1].data() + parts[1].size() || iterations < 1) return false;
  std::vector<unsigned char> salt, expected;
  // The length check also protects the comparison below, which reads kHashBytes bytes from both
  // buffers.
  if (!FromHex(parts[2], salt) || !FromHex(parts[3], expected) || expected.size() != kHashBytes) return false;
  const auto actual = Derive(password, salt, iterations);
  // CRYPTO_memcmp takes the same time wherever the bytes differ, so timing does not reveal how
  // much of the key matched.
  return CRYPTO_memcmp(actual.data(), expected.data(), kHashBytes) == 0;
}

}  // namespace test_backend
