/*
 * Checks how settings are put together: built-in defaults, then the JSON file, then environment
 * variables, with later sources winning. Bad input never stops loading; it is logged and the value
 * from the earlier source stays. Most tests write a file into a temporary folder and pass a fake
 * environment as a lookup function, so the real one stays out of play. The last tests cover the
 * process-wide current settings and the search for the content folder.
 */
#include "engine/settings/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/log.h"

namespace engine {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so different tests do not share a folder. Removing it
    // first clears what an aborted run may have left.
    dir_ = std::filesystem::temp_directory_path() /
           ("kl_settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // The current settings are static and would otherwise leak into the next test.
    Settings::ResetCurrent();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path Write(const std::string& text) {
    auto p = dir_ / "settings.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(p) << text;
    return p;
  }
  static EnvLookup Env(std::map<std::string, std::string> vars) {
    // The map is captured by value, because the lookup outlives this call. An absent name gives
    // nullopt, which is distinct from a variable that is set.
    return [vars](const std::string& name) -> std::optional<std::string> {
      auto it = vars.find(name);
      if (it == vars.end()) return std::nullopt;
      return it->second;
    };
  }
  std::filesystem::path dir_;
};

// The address and the ads mode are compared with a freshly built Settings, so changing those
// defaults needs no change here. The two versions are spelled out and do.
void ExpectDefaults(const Settings& s) {
  const Settings d;
  EXPECT_EQ(s.backendBaseUrl, d.backendBaseUrl);
  EXPECT_EQ(s.apiVersion, "1.0");
  EXPECT_EQ(s.appVersion, "1.0");
  EXPECT_EQ(s.adsTestMode, d.adsTestMode);
  EXPECT_EQ(s.adsGameId, "");
  EXPECT_EQ(s.caFile, "");
}

TEST_F(SettingsTest, ShippedFileHasEveryKeyAndNothingElse) {
  LogCapture log;
  Settings s = Settings::Load(std::filesystem::path(KL_SOURCE_DIR) / "content/settings.json", Env({}));
  // Loading the shipped file may log, but nothing at Warning or above.
  for (const auto& line : log.Lines()) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
  EXPECT_EQ(s.apiVersion, "1.0");
  EXPECT_EQ(s.appVersion, "1.0");
  EXPECT_EQ(s.facebookAppId, "");
  EXPECT_EQ(s.caFile, "");
}

TEST_F(SettingsTest, ReadsEveryValueFromTheFile) {
  Settings s = Settings::Load(Write(R"({"backendBaseUrl": "https://api.test/", "apiVersion": "2.0",
      "storeUpdateAndroid": "https://a/u", "storeUpdateIos": "https://i/u", "storeRatingAndroid": "https://a/r",
      "storeRatingIos": "https://i/r", "adsGameId": "123", "adsTestMode": false, "facebookAppId": "fb",
      "facebookDesktopToken": "tok", "imagePickerPath": "/tmp/p.png", "appVersion": "1.5", "caFile": "/ca.pem"})"),
                              Env({}));
  EXPECT_EQ(s.backendBaseUrl, "https://api.test/");
  EXPECT_EQ(s.apiVersion, "2.0");
  EXPECT_EQ(s.storeUpdateAndroid, "https://a/u");
  EXPECT_EQ(s.storeUpdateIos, "https://i/u");
  EXPECT_EQ(s.storeRatingAndroid, "https://a/r");
  EXPECT_EQ(s.storeRatingIos, "https://i/r");
  EXPECT_EQ(s.adsGameId, "123");
  EXPECT_FALSE(s.adsTestMode);
  EXPECT_EQ(s.facebookAppId, "fb");
  EXPECT_EQ(s.facebookDesktopToken, "tok");
  EXPECT_EQ(s.imagePickerPath, "/tmp/p.png");
  EXPECT_EQ(s.appVersion, "1.5");
  EXPECT_EQ(s.caFile, "/ca.pem");
}

TEST_F(SettingsTest, UnusableFilesFallBackToDefaultsWithALogLine) {
  struct Case {
    const char* name;
    std::optional<std::string> content;  // none: no file at all
    const char* logPart;
  };
  const Case cases[] = {{"missing", std::nullopt, "cannot read"},
                        {"broken", std::string(R"({"apiVersion": "2.0",)"), "not a JSON object"},
                        {"array", std::string("[1, 2]"), "not a JSON object"},
                        {"empty", std::string(""), "not a JSON object"}};
  for (const auto& c : cases) {
    // A fresh capture per row keeps a message from an earlier row from satisfying this one.
    LogCapture log;
    // The missing file has a name that is never written, since settings.json may remain from
    // another row.
    const auto path = c.content ? Write(*c.content) : dir_ / "nope.json";
    ExpectDefaults(Settings::Load(path, Env({})));
    EXPECT_TRUE(log.ContainsSubstring(c.logPart)) << c.name;
  }
}

TEST_F(SettingsTest, WrongTypesAndUnknownKeysAreLoggedAndSkipped) {
  LogCapture log;
  Settings s = Settings::Load(Write(R"({"adsTestMode": "no", "appVersion": 2, "adsGameId": "77", "adsGameID": "x"})"), Env({}));
  // A wrong type costs just that one key: the text "no" is not read as false, and the number 2
  // does not become a version, while adsGameId still loads. Keys are case-sensitive, so adsGameID
  // is unknown and does not overwrite "77".
  EXPECT_TRUE(s.adsTestMode);
  EXPECT_EQ(s.appVersion, "1.0");
  EXPECT_EQ(s.adsGameId, "77");
  EXPECT_TRUE(log.ContainsSubstring("\"adsTestMode\" must be true or false"));
  EXPECT_TRUE(log.ContainsSubstring("\"appVersion\" must be a text"));
  EXPECT_TRUE(log.ContainsSubstring("unknown key \"adsGameID\""));
}

TEST_F(SettingsTest, EnvironmentOverridesTheFile) {
  const auto file = Write(R"({"backendBaseUrl": "https://file/", "adsTestMode": true, "adsGameId": "file"})");
  Settings s = Settings::Load(file, Env({{"KL_BACKEND_BASE_URL", "https://env/"},
                                         {"KL_ADS_TEST_MODE", "false"},
                                         {"KL_CA_FILE", "/etc/ca.pem"},
                                         {"KL_STORE_RATING_IOS", "https://r/"}}));
  EXPECT_EQ(s.backendBaseUrl, "https://env/");
  EXPECT_FALSE(s.adsTestMode);
  // No variable overrides this key, so the file's value stays. The CA file is the opposite case:
  // absent from the file, set by the environment.
  EXPECT_EQ(s.adsGameId, "file");
  EXPECT_EQ(s.caFile, "/etc/ca.pem");
  EXPECT_EQ(s.storeRatingIos, "https://r/");
}

TEST_F(SettingsTest, BooleanEnvironmentValues) {
  const std::pair<const char*, bool> cases[] = {{"1", true}, {"TRUE", true}, {"yes", true}, {"0", false},
                                                {"false", false}, {"Off", false}};
  for (const auto& [text, expected] : cases) {
    // The file does not exist, which shows that variables apply even when there is nothing to
    // read. Upper and lower case are both accepted.
    Settings s = Settings::Load(dir_ / "none.json", Env({{"KL_ADS_TEST_MODE", text}}));
    EXPECT_EQ(s.adsTestMode, expected) << text;
  }
  LogCapture log;
  // The file says false because the default is true. A result of false therefore proves that the
  // bad variable kept the file's value and did not fall back to the default.
  Settings bad = Settings::Load(Write(R"({"adsTestMode": false})"), Env({{"KL_ADS_TEST_MODE", "maybe"}}));
  EXPECT_FALSE(bad.adsTestMode);
  EXPECT_TRUE(log.ContainsSubstring("KL_ADS_TEST_MODE must be true or false"));
}

TEST_F(SettingsTest, BackendAddressMustBeHttp) {
  for (const char* url : {"ftp://x/", "api.test/", "", "file:///etc/passwd"}) {
    LogCapture log;
    Settings s = Settings::Load(dir_ / "none.json", Env({{"KL_BACKEND_BASE_URL", url}}));
    // A refused address leaves the built-in one in place.
    EXPECT_EQ(s.backendBaseUrl, Settings().backendBaseUrl) << url;
    EXPECT_TRUE(log.ContainsSubstring("backendBaseUrl must start with")) << url;
  }
}

TEST(SettingsEnvName, UpperSnakeCaseWithPrefix) {
  const std::pair<const char*, const char*> cases[] = {{"backendBaseUrl", "KL_BACKEND_BASE_URL"},
                                                       {"adsTestMode", "KL_ADS_TEST_MODE"},
                                                       {"caFile", "KL_CA_FILE"},
                                                       {"storeUpdateIos", "KL_STORE_UPDATE_IOS"},
                                                       {"appVersion", "KL_APP_VERSION"}};
  // Each capital letter starts a new word: backendBaseUrl becomes BACKEND_BASE_URL behind the KL_
  // prefix.
  for (const auto& [key, env] : cases) EXPECT_EQ(Settings::EnvName(key), env);
}

TEST_F(SettingsTest, CurrentLoadsTheFileNamedByTheEnvironment) {
  const auto file = Write(R"({"appVersion": "3.25"})");
  ::setenv("KL_SETTINGS_FILE", file.c_str(), 1);
  // Current() keeps what it has loaded, so the cache must be dropped after the variable is set, or
  // an earlier value could be returned.
  Settings::ResetCurrent();
  EXPECT_EQ(Settings::Current().appVersion, "3.25");
  ::unsetenv("KL_SETTINGS_FILE");

  Settings custom;
  custom.appVersion = "9";
  // Settings given by hand replace the loaded ones without reading a file again.
  Settings::SetCurrent(custom);
  EXPECT_EQ(Settings::Current().appVersion, "9");
}

// The app finds its content (and the settings beside it) from wherever it is started.
TEST_F(SettingsTest, TheContentFolderAndItsSettingsAreFoundFromAnyWorkingFolder) {
  namespace fs = std::filesystem;
  const fs::path repo = dir_ / "repo";
  fs::create_directories(repo / "content");
  fs::create_directories(repo / "build" / "app");
  std::ofstream(repo / "content" / "build.json") << R"({"scenes": []})";
  std::ofstream(repo / "content" / "settings.json") << R"({"appVersion": "7.5"})";
  // The program sits in build/app, so the content folder is two levels above the program's own
  // folder.
  const fs::path exe = repo / "build" / "app" / "kidslessons";
  std::ofstream(exe) << "";
  const fs::path elsewhere = dir_ / "elsewhere";
  fs::create_directories(elsewhere);

  const fs::path content = Settings::FindContentFolder(elsewhere, exe);
  // Compared as places on disk, since the search may spell the path differently.
  EXPECT_TRUE(fs::equivalent(content, repo / "content")) << content;
  EXPECT_EQ(Settings::FindContentFolder(repo, elsewhere / "kidslessons"), repo / "content") << "the working folder first";
  // When neither start point leads to content, the result is the plain relative path, not an
  // error.
  EXPECT_EQ(Settings::FindContentFolder(elsewhere, elsewhere / "kidslessons"), fs::path("content")) << "none anywhere";

  const fs::path file = Settings::FileFor(content, Env({}));
  EXPECT_EQ(Settings::Load(file, Env({})).appVersion, "7.5");
  // A file named by the environment wins over the one beside the content, and its path is returned
  // even though it was never created here.
  EXPECT_EQ(Settings::FileFor(content, Env({{"KL_SETTINGS_FILE", "/other/s.json"}})), fs::path("/other/s.json"));
  EXPECT_EQ(Settings::FileFor(content, Env({{"KL_SETTINGS_FILE", ""}})), content / "settings.json");
}

}  // namespace
}  // namespace engine
