/*
 * Declares a CredentialStore whose entries sit in a mutex-guarded map and end with the object, so
 * callers of the interface need neither a file nor a Secret Service.
 */
#pragma once
// Credentials in memory only, for tests.
#include <map>
#include <mutex>

#include "engine/storage/credential_store.h"

namespace engine {

class MemoryCredentialStore final : public CredentialStore {
 public:
  std::string Get(const std::string& key) override;
  bool Set(const std::string& key, const std::string& value) override;
  bool Has(const std::string& key) override;
  bool Delete(const std::string& key) override;

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> values_;
};

}  // namespace engine
