#pragma once
// Protected storage for sign-in credentials: text entries by key, written through at once.
// Values never go to the log or to the preference file.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;

  virtual std::string Get(const std::string& key) = 0;  // "" when missing or unreadable
  virtual bool Set(const std::string& key, const std::string& value) = 0;  // false (logged) on failure
  virtual bool Has(const std::string& key) = 0;
  virtual bool Delete(const std::string& key) = 0;  // true when the key is gone afterwards

  // The Secret Service when one answers within `timeout`, else a private file in the app data
  // folder (with a warning).
  static std::unique_ptr<CredentialStore> Create(
      std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));
};

}  // namespace engine
