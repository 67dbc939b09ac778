#pragma once

#include <string>
#include <string_view>

namespace test_backend {

// Salted PBKDF2-HMAC-SHA256. Stored form: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>",
// so a change of the iteration count keeps older hashes verifiable.
class PasswordHasher {
 public:
  explicit PasswordHasher(int iterations) : iterations_(iterations) {}

  std::string Hash(std::string_view password) const;
  static bool Verify(std::string_view password, std::string_view stored);

 private:
  int iterations_;
};

}  // namespace test_backend
