#pragma once
// Credentials in the desktop's Secret Service (GNOME Keyring, KWallet) through libsecret, in the
// default collection. Items carry two attributes: "app" and "key". Every call gives up after
// the time-out, so a locked keyring or a dead service never hangs the app.
#include <chrono>
#include <memory>
#include <string>

#include "engine/storage/credential_store.h"

namespace engine {

class SecretServiceCredentialStore final : public CredentialStore {
 public:
  // Null (logged at info level) when no Secret Service answers within `timeout`.
  static std::unique_ptr<SecretServiceCredentialStore> Open(const std::string& app,
                                                            std::chrono::milliseconds timeout);

  std::string Get(const std::string& key) override;
  bool Set(const std::string& key, const std::string& value) override;
  bool Has(const std::string& key) override;
  bool Delete(const std::string& key) override;

 private:
  SecretServiceCredentialStore(std::string app, std::chrono::milliseconds timeout);

  struct Lookup {
    bool ok = false;     // the service answered
    bool found = false;  // an item exists
    std::string value;
  };
  Lookup Find(const std::string& key) const;

  std::string app_;
  std::chrono::milliseconds timeout_;
};

}  // namespace engine
