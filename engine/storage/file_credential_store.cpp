/*
 * Keeps credentials in a map backed by one JSON file. The public calls take the mutex and then
 * load the file if that has not happened yet, so the Locked helpers count on the caller holding
 * the lock. Reads are answered from the map; a change is first written to disk as a complete new
 * map and taken into memory after that.
 */
#include "engine/storage/file_credential_store.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/app_data.h"
#include "engine/storage/file_io.h"

namespace engine {
namespace {

constexpr mode_t kPrivateMode = 0600;
constexpr size_t kMaxFileBytes = 1u << 20;

}  // namespace

FileCredentialStore::FileCredentialStore() : FileCredentialStore(AppData::Folder() / kFileName) {}

FileCredentialStore::FileCredentialStore(std::filesystem::path file) : file_(std::move(file)) {}

void FileCredentialStore::LoadLocked() {
  if (loaded_) return;
  // Set before the read, so this object does not retry a failed one; unreadable_ then makes
  // WriteLocked() refuse, which protects the entries still in the file.
  loaded_ = true;
  const auto file = ReadFileText(file_, kMaxFileBytes);
  if (file.status == FileStatus::Missing) return;
  if (file.status == FileStatus::Error) {
    Log::Errorf("Cannot read the credential file: {}", file.error);
    unreadable_ = true;
    return;
  }
  struct stat st {};
  // 077 masks the group and other bits: 0644 gives 044 and is tightened, 0600 gives 0 and is left
  // alone.
  if (::stat(file_.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
    Log::Warning("The credential file was readable by others; restricting it to the user");
    ::chmod(file_.c_str(), kPrivateMode);
  }
  const auto root = nlohmann::json::parse(file.text, nullptr, /*allow_exceptions=*/false);
  bool bad = !root.is_object();
  if (!bad) {
    for (const auto& [key, v] : root.items()) {
      if (v.is_string()) {
        values_.emplace(key, v.get<std::string>());
      } else {
        bad = true;
      }
    }
  }
  if (bad) {
    Log::Errorf("The credential file {} is damaged; it is kept aside and sign-in starts afresh",
                file_.filename().string());
    SetAsideUnreadable(file_, "credential file");
  }
}

bool FileCredentialStore::WriteLocked(const std::map<std::string, std::string>& values) {
  if (unreadable_) {
    Log::Error("Credentials not saved: the existing credential file could not be read");
    return false;
  }
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [k, v] : values) root[k] = v;
  // By default dump() throws on invalid UTF-8; with replace, bad bytes become U+FFFD in the file.
  const std::string text = root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::error_code ec;
  // The error is not checked here: if the folder is still absent, WriteFileAtomic() cannot create
  // its temporary file and reports that.
  std::filesystem::create_directories(file_.parent_path(), ec);
  const auto written = WriteFileAtomic(file_, text, kPrivateMode);
  if (!written) {
    Log::Errorf("Cannot save the credentials: {}", written.error);
    return false;
  }
  return true;
}

std::string FileCredentialStore::Get(const std::string& key) {
  std::lock_guard lock(mutex_);
  LoadLocked();
  const auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

bool FileCredentialStore::Set(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  LoadLocked();
  // Edits a copy, so after a failed write values_ still holds what it held before the call.
  auto next = values_;
  next[key] = value;
  if (!WriteLocked(next)) return false;
  values_ = std::move(next);
  return true;
}

bool FileCredentialStore::Has(const std::string& key) {
  std::lock_guard lock(mutex_);
  LoadLocked();
  return values_.count(key) != 0;
}

bool FileCredentialStore::Delete(const std::string& key) {
  std::lock_guard lock(mutex_);
  LoadLocked();
  if (values_.count(key) == 0) return true;
  auto next = values_;
  next.erase(key);
  if (!WriteLocked(next)) return false;
  values_ = std::move(next);
  return true;
}

}  // namespace engine
