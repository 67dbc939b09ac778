#pragma once
// The app's build configuration. Values come from a JSON object file (settings.json in the
// content folder the app runs with, or the file named by KL_SETTINGS_FILE) and each one can be overridden by an
// environment variable named "KL_" + the key in upper snake case:
//   backendBaseUrl -> KL_BACKEND_BASE_URL, adsTestMode -> KL_ADS_TEST_MODE.
// A missing or broken file, an unknown key or a value of the wrong type is logged and the
// default is kept. Nothing secret is built in: ids, keys and addresses live here.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Environment lookup; replaceable so tests need not touch the process environment.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

class Settings {
 public:
  std::string backendBaseUrl = "http://127.0.0.1:8080/";  // ends with "/"
  std::string apiVersion = "1.0";
  std::string storeUpdateAndroid;  // store pages opened by the update button
  std::string storeUpdateIos;
  std::string storeRatingAndroid;  // store pages opened by a good rating
  std::string storeRatingIos;
  std::string adsGameId;
  bool adsTestMode = true;
  std::string facebookAppId;
  std::string facebookDesktopToken;  // desktop only: access token the desktop login hands out
  std::string imagePickerPath;       // desktop only: the file the desktop gallery "picks"
  std::string appVersion = "1.0";
  std::string caFile;  // empty: the system's certificate store
  // A plain-http backend on a host other than loopback is refused unless this is set: passwords
  // and tokens must not travel in the clear by accident.
  bool allowPlainHttp = false;
  // The frame-time readout at the screen's top left, for looking into slow devices.
  bool showFrameTime = false;

  static constexpr std::string_view kFileEnv = "KL_SETTINGS_FILE";
  static constexpr std::string_view kDefaultFile = "content/settings.json";

  // Reads `file` and applies the environment over it.
  static Settings Load(const std::filesystem::path& file, const EnvLookup& env);
  static Settings Load(const std::filesystem::path& file);  // with the process environment

  // The environment variable of a key ("backendBaseUrl" -> "KL_BACKEND_BASE_URL").
  static std::string EnvName(std::string_view key);
  // Every key of the settings file, in the file's order.
  static std::vector<std::string> Keys();

  // The settings file of a content folder: KL_SETTINGS_FILE when set, else settings.json in it.
  static std::filesystem::path FileFor(const std::filesystem::path& contentFolder, const EnvLookup& env);
  static std::filesystem::path FileFor(const std::filesystem::path& contentFolder);  // the process environment
  // The content folder to run with when none is named: "content" in the working folder, else
  // the first "content" holding a build list beside the executable or above it; "content"
  // (relative) when there is none.
  static std::filesystem::path FindContentFolder(const std::filesystem::path& workingFolder,
                                                 const std::filesystem::path& executable);

  // The settings the app runs with: loaded on first use from KL_SETTINGS_FILE or kDefaultFile.
  static const Settings& Current();
  static void SetCurrent(Settings settings);
  // Loads from `file` now and makes the result current.
  static void LoadCurrent(const std::filesystem::path& file);
  static void ResetCurrent();  // the next Current() loads again
};

}  // namespace engine
