#pragma once
// The app's key-value preference store: typed int, float and string entries in one JSON file
// ("prefs.json") in the app data folder. Loaded on first use; written by Save(), which the app
// calls on pause and quit. A value read with another type than it was stored with reads as the
// default. A file that does not parse is logged, kept aside as prefs.json.corrupt-<n>, and the
// store starts from what could be read. Never put credentials here.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static constexpr std::string_view kFileName = "prefs.json";

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);

  static bool HasKey(const std::string& key);  // of any type
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes the file if anything changed since the last load or save; false (logged) on failure,
  // and the changes stay pending for the next Save().
  static bool Save();

  static std::filesystem::path FilePath();
  // Forgets the in-memory store, unsaved changes included; the next call loads the file again
  // (for a changed data folder, and for tests).
  static void Unload();
};

}  // namespace engine
