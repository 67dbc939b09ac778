/*
 * Builds a Settings value from defaults, a JSON file and environment variables, in that order, so
 * the environment wins. One table ties each key to its member; reading the file, applying the
 * environment and listing the keys all walk it. Current keeps one loaded copy for the process.
 * Replacing or resetting that copy frees the old one, so a reference from Current must not be held
 * across such a call.
 */
#include "engine/settings/settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// A pointer to member rather than to a value, so one table serves every Settings object. The
// variant's type also tells the readers whether to expect text or a flag.
struct Field {
  const char* key;
  std::variant<std::string Settings::*, bool Settings::*> member;
};

// A new setting needs a row here as well as its member; without the row the file reports the key
// as unknown and the environment is not asked for it.
const std::vector<Field>& Fields() {
  static const std::vector<Field> fields = {
      {"backendBaseUrl", &Settings::backendBaseUrl},
      {"apiVersion", &Settings::apiVersion},
      {"storeUpdateAndroid", &Settings::storeUpdateAndroid},
      {"storeUpdateIos", &Settings::storeUpdateIos},
      {"storeRatingAndroid", &Settings::storeRatingAndroid},
      {"storeRatingIos", &Settings::storeRatingIos},
      {"adsGameId", &Settings::adsGameId},
      {"adsTestMode", &Settings::adsTestMode},
      {"facebookAppId", &Settings::facebookAppId},
      {"facebookDesktopToken", &Settings::facebookDesktopToken},
      {"imagePickerPath", &Settings::imagePickerPath},
      {"appVersion", &Settings::appVersion},
      {"caFile", &Settings::caFile},
      {"allowPlainHttp", &Settings::allowPlainHttp},
      {"showFrameTime", &Settings::showFrameTime},
  };
  return fields;
}

// Case does not matter, so "On" is true. Other text, including an empty string or "true" with a
// space around it, gives no value.
std::optional<bool> ParseBool(std::string text) {
  // The cast to unsigned char is required: std::tolower is undefined for negative char values.
  for (auto& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (text == "1" || text == "true" || text == "yes" || text == "on") return true;
  if (text == "0" || text == "false" || text == "no" || text == "off") return false;
  return std::nullopt;
}

// Problems stay local: an unreadable or malformed file changes nothing, and a bad entry costs only
// itself while the rest still apply.
void ApplyFile(Settings& s, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Warningf("Settings: cannot read {}; using defaults", file.string());
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The last argument turns exceptions off; broken text then gives a discarded value, which the
  // next check catches.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Errorf("Settings: {} is not a JSON object; using defaults", file.string());
    return;
  }
  for (const auto& [key, value] : doc.items()) {
    const Field* field = nullptr;
    for (const auto& f : Fields())
      if (key == f.key) field = &f;
    if (!field) {
      Log::Warningf("Settings: unknown key \"{}\" in {}", key, file.string());
      continue;
    }
    // The JSON type must match exactly: the text "true" is refused for a flag here, while ApplyEnv
    // has only text and parses it.
    if (auto* str = std::get_if<std::string Settings::*>(&field->member)) {
      if (value.is_string())
        s.*(*str) = value.get<std::string>();
      else
        Log::Errorf("Settings: \"{}\" must be a text; default kept", key);
    } else {
      auto flag = std::get<bool Settings::*>(field->member);
      if (value.is_boolean())
        s.*flag = value.get<bool>();
      else
        Log::Errorf("Settings: \"{}\" must be true or false; default kept", key);
    }
  }
}

void ApplyEnv(Settings& s, const EnvLookup& env) {
  if (!env) return;
  for (const auto& f : Fields()) {
    const std::string name = Settings::EnvName(f.key);
    std::optional<std::string> value = env(name);
    // Unset and empty differ: an unset variable changes nothing, while one set to empty text
    // clears a text setting and is refused for a flag.
    if (!value) continue;
    if (auto* str = std::get_if<std::string Settings::*>(&f.member)) {
      s.*(*str) = *value;
    } else if (auto parsed = ParseBool(*value)) {
      s.*std::get<bool Settings::*>(f.member) = *parsed;
    } else {
      Log::Errorf("Settings: {} must be true or false; ignored", name);
    }
  }
}

std::optional<std::string> ProcessEnv(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  if (!v) return std::nullopt;
  return std::string(v);
}

std::unique_ptr<Settings>& CurrentSlot() {
  static std::unique_ptr<Settings> current;
  return current;
}

}  // namespace

// Each capital after the first character gets an underscore before it, so "caFile" gives
// "KL_CA_FILE" and a run such as "myURL" would give "KL_MY_U_R_L".
std::string Settings::EnvName(std::string_view key) {
  std::string name = "KL_";
  for (size_t i = 0; i < key.size(); ++i) {
    const auto ch = static_cast<unsigned char>(key[i]);
    if (std::isupper(ch) && i > 0) name += '_';
    name += static_cast<char>(std::toupper(ch));
  }
  return name;
}

std::vector<std::string> Settings::Keys() {
  std::vector<std::string> keys;
  for (const Field& f : Fields()) keys.emplace_back(f.key);
  return keys;
}

Settings Settings::Load(const std::filesystem::path& file, const EnvLookup& env) {
  Settings s;
  ApplyFile(s, file);
  ApplyEnv(s, env);
  // Every request goes to this address: anything but http(s) would fail later and obscurely.
  const std::string& url = s.backendBaseUrl;
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Error("Settings: backendBaseUrl must start with http:// or https://; default kept");
    // Goes back to the built-in address, even when the file held a valid one and the environment
    // replaced it.
    s.backendBaseUrl = Settings().backendBaseUrl;
  }
  return s;
}

Settings Settings::Load(const std::filesystem::path& file) { return Load(file, ProcessEnv); }

// A variable set to empty text counts as unset. `env` must hold a function here; ApplyEnv also
// accepts an empty one.
std::filesystem::path Settings::FileFor(const std::filesystem::path& contentFolder, const EnvLookup& env) {
  std::optional<std::string> file = env(std::string(kFileEnv));
  if (file && !file->empty()) return *file;
  return contentFolder / "settings.json";
}

std::filesystem::path Settings::FileFor(const std::filesystem::path& contentFolder) {
  return FileFor(contentFolder, ProcessEnv);
}

std::filesystem::path Settings::FindContentFolder(const std::filesystem::path& workingFolder,
                                                  const std::filesystem::path& executable) {
  std::error_code ec;
  // The error_code overload makes a folder that cannot be examined count as holding no content
  // instead of throwing.
  const auto holdsContent = [&ec](const std::filesystem::path& dir) {
    return std::filesystem::is_regular_file(dir / "content" / "build.json", ec);
  };
  if (holdsContent(workingFolder)) return workingFolder / "content";
  // Resolves symbolic links, so a link to the program searches around the real file.
  std::filesystem::path dir = std::filesystem::weakly_canonical(executable, ec).parent_path();
  // Looks at up to eight folders, the executable's own included: /opt/app/bin/run tries
  // /opt/app/bin, /opt/app, /opt and then /.
  for (int up = 0; up < 8 && !dir.empty(); ++up) {
    if (holdsContent(dir)) return dir / "content";
    // The root folder is its own parent, so without this check the same folder would be tried
    // again.
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return "content";
}

const Settings& Settings::Current() {
  auto& slot = CurrentSlot();
  if (!slot) {
    std::optional<std::string> file = ProcessEnv(std::string(kFileEnv));
    slot = std::make_unique<Settings>(Load(file && !file->empty() ? std::filesystem::path(*file)
                                                                  : std::filesystem::path(kDefaultFile)));
  }
  return *slot;
}

void Settings::SetCurrent(Settings settings) { CurrentSlot() = std::make_unique<Settings>(std::move(settings)); }

void Settings::LoadCurrent(const std::filesystem::path& file) { SetCurrent(Load(file)); }

void Settings::ResetCurrent() { CurrentSlot().reset(); }

}  // namespace engine
