/*
 * Turns the program's arguments into a CommandLine in one pass from left to right, and builds the
 * help text. Help, version or the first mistake ends the pass at once; otherwise the action keeps
 * its default, Run. The help text asks the settings for their keys, so a new setting appears in it
 * without a change here.
 */
#include "app/command_line/command_line.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "engine/settings/settings.h"

namespace app {

namespace {

// Accepts zero and up, and only when the digits fill the whole text: "12x" stops early and "-3"
// fails the sign test. The output may already be written when this returns false, as with "-3".
bool ReadCount(const std::string& text, long& out) {
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && at == end && out >= 0;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine c;
  // Returns a copy of the result so far, so options read before the mistake are still filled in
  // beside the error.
  auto refuse = [&c](std::string why) {
    c.action = Action::Refuse;
    c.error = std::move(why);
    return c;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Order matters: "--help --bogus" shows the help, while "--bogus --help" is refused.
    if (a == "--help" || a == "-h") {
      c.action = Action::Help;
      return c;
    }
    if (a == "--version") {
      c.action = Action::Version;
      return c;
    }
    if (a == "--headless") {
      c.headless = true;
      continue;
    }
    // Points at the field that takes the value, and stays null for --frames, the one option whose
    // value is a number.
    std::string* text = nullptr;
    if (a == "--content") text = &c.content;
    else if (a == "--screenshot") text = &c.run.screenshot;
    else if (a == "--script") text = &c.run.script;
    else if (a == "--scene") text = &c.startScene;
    else if (a != "--frames") return refuse("unknown option '" + a + "'");
    // An empty value counts as a missing one.
    if (i + 1 >= args.size() || args[i + 1].empty()) return refuse(a + " needs a value");
    // Steps past the value so that the loop does not read it as an option.
    const std::string& value = args[++i];
    if (text) {
      *text = value;
    } else if (!ReadCount(value, c.run.frames)) {
      return refuse("--frames expects a number of frames, not '" + value + "'");
    }
  }
  // Without a window nothing is drawn, so there would be no picture to write.
  if (c.headless && !c.run.screenshot.empty())
    return refuse("--screenshot needs the window: there is no picture to write with --headless");
  return c;
}

std::string CommandLine::Usage() {
  std::string u =
      "Usage: kidslessons [options]\n"
      "Starts the app in a window at its start scene.\n"
      "\n"
      "Options:\n"
      "  --headless         run without a window (no pictures)\n"
      "  --frames N         stop after N frames\n"
      "  --screenshot FILE  write the last frame as a PNG picture (in a window; with --frames)\n"
      "  --scene NAME       start in this scene of the build list instead of the start scene\n"
      "  --script FILE      replay timed pointer input from FILE\n"
      "  --content DIR      run with the content folder DIR\n"
      "  -h, --help         show this text\n"
      "  --version          show the app's version\n"
      "\n"
      "Environment:\n";
  std::vector<std::pair<std::string, std::string>> env = {
      {"KL_SETTINGS_FILE", "the settings file (default: settings.json of the content folder)"}};
  for (const std::string& key : engine::Settings::Keys())
    env.emplace_back(engine::Settings::EnvName(key), "overrides the setting \"" + key + "\"");
  env.emplace_back("XDG_DATA_HOME", "where the app keeps its data (default: ~/.local/share)");
  // The descriptions line up two blanks after the longest name. If that has 16 characters, a name
  // of 13 gets 16 + 2 - 13 = 5 blanks.
  size_t width = 0;
  for (const auto& [name, what] : env) width = std::max(width, name.size());
  for (const auto& [name, what] : env) u += "  " + name + std::string(width + 2 - name.size(), ' ') + what + "\n";
  return u;
}

}  // namespace app
