/*
 * Answers the credential calls from a map under one mutex: a missing key reads as an empty string,
 * Set replaces an existing value, and Delete succeeds whether or not the key was there.
 */
#include "engine/storage/memory_credential_store.h"

namespace engine {

std::string MemoryCredentialStore::Get(const std::string& key) {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

bool MemoryCredentialStore::Set(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  values_[key] = value;
  return true;
}

bool MemoryCredentialStore::Has(const std::string& key) {
  std::lock_guard lock(mutex_);
  return values_.count(key) != 0;
}

bool MemoryCredentialStore::Delete(const std::string& key) {
  std::lock_guard lock(mutex_);
  values_.erase(key);
  return true;
}

}  // namespace engine
