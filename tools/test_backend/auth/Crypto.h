#pragma once

#include <string>
#include <string_view>

namespace test_backend {

// Hex of `bytes` bytes from OpenSSL's CSPRNG; throws when the generator fails.
std::string RandomHex(std::size_t bytes);

// Lower-case hex SHA-256; tokens are kept only in this form.
std::string Sha256Hex(std::string_view data);

}  // namespace test_backend
