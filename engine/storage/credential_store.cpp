/*
 * Picks the credential store: the Secret Service if it opens within the time limit, else the file
 * store. Entries left in the fallback file are moved across before the Secret Service store is
 * returned, so a first Get() can already find them. An entry that fails to move stays in the file
 * and does not stop the start.
 */
#include "engine/storage/credential_store.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/app_data.h"
#include "engine/storage/file_credential_store.h"
#include "engine/storage/file_io.h"
#include "engine/storage/secret_service_credential_store.h"

namespace engine {
namespace {

// Entries left in the fallback file by a run without a keyring move into the keyring, so they
// do not stay in the clear.
void MoveFileEntriesInto(CredentialStore& target) {
  const auto path = AppData::Folder() / FileCredentialStore::kFileName;
  const auto text = ReadFileText(path, 1u << 20);
  if (!text.ok()) return;
  const auto root = nlohmann::json::parse(text.text, nullptr, false);
  if (!root.is_object()) return;
  FileCredentialStore file(path);
  bool allMoved = true;
  for (const auto& [key, v] : root.items()) {
    if (!v.is_string()) continue;
    // The file entry is deleted after a successful Set, so an interruption leaves it in both
    // places rather than in neither. The loop walks its own parsed copy, which file.Delete() does
    // not touch.
    if (target.Set(key, v.get<std::string>())) {
      allMoved = file.Delete(key) && allMoved;
    } else {
      allMoved = false;
    }
  }
  if (allMoved) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    Log::Info("Credentials moved from the private file into the Secret Service");
  }
}

}  // namespace

std::unique_ptr<CredentialStore> CredentialStore::Create(std::chrono::milliseconds timeout) {
  if (auto secret = SecretServiceCredentialStore::Open(std::string(AppData::kAppName), timeout)) {
    MoveFileEntriesInto(*secret);
    return secret;
  }
  Log::Warning("No Secret Service answers; credentials are kept in a private file in the app data folder");
  return std::make_unique<FileCredentialStore>();
}

}  // namespace engine
