#pragma once
// Credentials in a JSON file readable only by the user (mode 0600), for systems where no
// Secret Service answers. Every change replaces the file atomically before it is reported.
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/storage/credential_store.h"

namespace engine {

class FileCredentialStore final : public CredentialStore {
 public:
  static constexpr std::string_view kFileName = "credentials.json";

  FileCredentialStore();  // the file in the app data folder
  explicit FileCredentialStore(std::filesystem::path file);

  std::string Get(const std::string& key) override;
  bool Set(const std::string& key, const std::string& value) override;
  bool Has(const std::string& key) override;
  bool Delete(const std::string& key) override;

  const std::filesystem::path& File() const { return file_; }

 private:
  void LoadLocked();
  bool WriteLocked(const std::map<std::string, std::string>& values);

  std::filesystem::path file_;
  std::mutex mutex_;
  bool loaded_ = false;
  bool unreadable_ = false;
  std::map<std::string, std::string> values_;
};

}  // namespace engine
