/*
 * Serves typed preferences from one process-wide store, shared by the static methods and guarded
 * by its mutex. Getters and setters load the file on first use; changes touch memory and raise the
 * dirty flag. Save() turns the map into JSON and replaces the file, clearing the flag once that
 * has worked. A file that could not be read blocks saving until Unload() resets the state, while a
 * damaged one is set aside so that a new one can take its place.
 */
#include "engine/storage/player_prefs.h"

#include "engine/core/runtime.h"

#include <climits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <variant>

#include "engine/core/log.h"
#include "engine/storage/app_data.h"
#include "engine/storage/file_io.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

// Preference files are small; anything bigger is not ours.
constexpr size_t kMaxFileBytes = 16u << 20;

// The mutex guards the other fields. `dirty` means the map holds changes that the file lacks;
// `loaded` means a load was attempted, even if it failed.
struct Store {
  std::mutex mutex;
  bool loaded = false;
  bool dirty = false;
  bool unreadable = false;  // the file exists but could not be read: never overwrite it
  std::map<std::string, Value> values;
};

// A function-local static is built on first use, once even with several threads, so preferences
// work during the start-up of other static objects.
Store& S() {
  static Store s;
  return s;
}

// An entry is an object with one member whose name is the type, such as {"int": 5}. {"int": 5.5}
// and {"int": 3000000000} are rejected, the second because it exceeds the 32-bit range. The caller
// counts a nullopt as a bad entry.
std::optional<Value> EntryFromJson(const nlohmann::json& j) {
  if (!j.is_object() || j.size() != 1) return std::nullopt;
  // Copy the key out: the items() proxy is a temporary.
  const auto it = j.begin();
  const std::string type = it.key();
  const auto& v = it.value();
  if (type == "int" && v.is_number_integer()) {
    const auto i = v.get<long long>();
    if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
    return Value(static_cast<int>(i));
  }
  // is_number() accepts whole numbers as well, so {"float": 2} reads as 2.0f.
  if (type == "float" && v.is_number()) return Value(v.get<float>());
  if (type == "string" && v.is_string()) return Value(v.get<std::string>());
  return std::nullopt;
}

// The double braces build an object with one member, not an array; EntryFromJson() depends on that
// form.
nlohmann::json EntryToJson(const Value& v) {
  if (const int* i = std::get_if<int>(&v)) return {{"int", *i}};
  if (const float* f = std::get_if<float>(&v)) return {{"float", *f}};
  return {{"string", std::get<std::string>(v)}};
}

void LoadLocked(Store& s) {
  if (s.loaded) return;
  // The store is saved when the app pauses or quits, not only when code asks.
  static const bool hooked = [] {
    // The static flag registers the hook once per process, also when Unload() leads to another
    // load. Save() takes the store's mutex, which is not recursive and is held here, so the hook
    // must not run during registration.
    engine::Runtime::AddSaveHook([] { PlayerPrefs::Save(); });
    return true;
  }();
  (void)hooked;
  // Set before the read, so a failure is not retried and logged again at each access; Unload()
  // allows a new attempt.
  s.loaded = true;
  s.dirty = false;
  s.unreadable = false;
  s.values.clear();
  const auto path = PlayerPrefs::FilePath();
  const auto file = ReadFileText(path, kMaxFileBytes);
  if (file.status == FileStatus::Missing) return;
  if (file.status == FileStatus::Error) {
    // Unreadable for now (permissions, I/O): leave it alone so its entries are not lost.
    Log::Errorf("Cannot read the preference file: {}", file.error);
    s.unreadable = true;
    return;
  }
  nlohmann::json root = nlohmann::json::parse(file.text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) {
    Log::Errorf("The preference file {} is not a JSON object; starting with empty preferences",
                path.filename().string());
    SetAsideUnreadable(path, "preference file");
    return;
  }
  size_t bad = 0;
  for (const auto& [key, entry] : root.items()) {
    if (auto v = EntryFromJson(entry)) {
      s.values.emplace(key, std::move(*v));
    } else {
      ++bad;
    }
  }
  if (bad > 0) {
    Log::Errorf("The preference file {} has {} unreadable entries; they are dropped", path.filename().string(),
                bad);
    SetAsideUnreadable(path, "preference file");
    s.dirty = true;  // the kept copy holds the original; write back what was read
  }
}

// The type must match exactly, with no conversion: after SetInt("volume", 5), GetFloat("volume",
// 1.0f) returns 1.0f.
template <class T>
T Get(const std::string& key, T defaultValue) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  const auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : defaultValue;
}

void Set(const std::string& key, Value value) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  // try_emplace gets `value` as an lvalue and copies it, so it is still intact for the comparison
  // and move below.
  auto [it, inserted] = s.values.try_emplace(key, value);
  if (!inserted) {
    // Setting an equal value leaves the store clean and avoids a needless write. The variant
    // compares the type too, so replacing int 1 with float 1.0 counts as a change.
    if (it->second == value) return;
    it->second = std::move(value);
  }
  s.dirty = true;
}

}  // namespace

std::filesystem::path PlayerPrefs::FilePath() { return AppData::Folder() / kFileName; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get<std::string>(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  return s.values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  if (s.values.erase(key) != 0) s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  // Load before clearing: otherwise entries still in the file would not mark the store dirty, and
  // a later load would bring them back.
  LoadLocked(s);
  if (!s.values.empty()) s.dirty = true;
  s.values.clear();
}

bool PlayerPrefs::Save() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  // A store that was never loaded has no changes, so saving does not trigger a load.
  if (!s.loaded || !s.dirty) return true;
  if (s.unreadable) {
    Log::Error("Preferences not saved: the existing preference file could not be read");
    return false;
  }
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, v] : s.values) root[key] = EntryToJson(v);
  // Text from the user may hold invalid UTF-8; replace it rather than fail the whole save.
  const std::string text = root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
  if (!AppData::EnsureFolder()) return false;
  const auto written = WriteFileAtomic(FilePath(), text);
  if (!written) {
    Log::Errorf("Cannot save the preferences: {}", written.error);
    return false;
  }
  // Cleared only after the write succeeded, so a failed save is tried again next time. The mutex
  // is held throughout, so no change can slip in between building the text and clearing the flag.
  s.dirty = false;
  return true;
}

void PlayerPrefs::Unload() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
  s.dirty = false;
  s.unreadable = false;
  s.values.clear();
}

}  // namespace engine
