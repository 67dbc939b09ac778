/*
 * Feeds one table of argument lists first to the parser and then to the built program, so a rule
 * that holds in CommandLine::Parse but is lost on the way to main shows up. The parser test reads
 * the action and the error text; the process test reads the combined output and the exit status.
 * The help test stands apart and ties the usage text to the options and to the keys
 * engine::Settings reports. Expected texts are matched as substrings, so wording around them may
 * change.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line/command_line.h"
#include "engine/settings/settings.h"

namespace {

using Action = app::CommandLine::Action;

// Every way a start can be asked for, read by the parser and by the built program alike.
struct Case {
  const char* name;
  std::vector<std::string> args;
  Action action;
  const char* says;  // in the refusal, or in what the program prints
};

// The two screenshot rows hold the same pair of options in both orders, so the conflict has to be
// judged whichever comes first. A row's text must appear in the program's output, and for a
// refusal in the parser's error too.
const Case kCases[] = {
    {"help", {"--help"}, Action::Help, "--screenshot FILE"},
    {"short help", {"-h"}, Action::Help, "KL_BACKEND_BASE_URL"},
    {"help after options", {"--headless", "--help"}, Action::Help, "KL_SETTINGS_FILE"},
    {"version", {"--version"}, Action::Version, "Kids Lessons "},
    {"unknown option", {"--frames", "3", "--colour"}, Action::Refuse, "unknown option '--colour'"},
    {"a word", {"headless"}, Action::Refuse, "unknown option 'headless'"},
    {"screenshot without a window", {"--headless", "--frames", "2", "--screenshot", "shot.png"}, Action::Refuse,
     "--screenshot needs the window"},
    {"screenshot before headless", {"--screenshot", "shot.png", "--headless"}, Action::Refuse,
     "--screenshot needs the window"},
    {"option without its value", {"--content"}, Action::Refuse, "--content needs a value"},
    {"frames not a number", {"--frames", "ten"}, Action::Refuse, "--frames expects a number"},
    {"frames below zero", {"--frames", "-3"}, Action::Refuse, "--frames expects a number"},
};

TEST(CommandLineTest, EachStartIsReadOrRefusedWithItsReason) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const app::CommandLine line = app::CommandLine::Parse(c.args);
    EXPECT_EQ(line.action, c.action);
    if (c.action == Action::Refuse) {
      EXPECT_NE(line.error.find(c.says), std::string::npos) << line.error;
    } else {
      EXPECT_TRUE(line.error.empty());
    }
  }
  const app::CommandLine run = app::CommandLine::Parse(
      {"--content", "/tmp/c", "--frames", "12", "--screenshot", "a.png", "--script", "s.json", "--scene", "Folder Launcher"});
  EXPECT_EQ(run.action, Action::Run);
  EXPECT_EQ(run.content, "/tmp/c");
  EXPECT_EQ(run.run.frames, 12);
  EXPECT_EQ(run.run.screenshot, "a.png");
  EXPECT_EQ(run.run.script, "s.json");
  EXPECT_EQ(run.startScene, "Folder Launcher");
  EXPECT_FALSE(run.headless);
  const app::CommandLine headless = app::CommandLine::Parse({"--headless", "--frames", "0"});
  EXPECT_EQ(headless.action, Action::Run);
  EXPECT_TRUE(headless.headless);
  EXPECT_EQ(headless.run.frames, 0);
  // With no arguments frames is -1, which keeps "not given" apart from the explicit 0 accepted
  // just above.
  EXPECT_EQ(app::CommandLine::Parse({}).run.frames, -1);
}

TEST(CommandLineTest, HelpNamesEveryOptionAndEverySettingsVariable) {
  const std::string usage = app::CommandLine::Usage();
  for (const char* option : {"--headless", "--frames N", "--screenshot FILE", "--scene NAME", "--script FILE",
                             "--content DIR", "--help", "--version", "KL_SETTINGS_FILE", "XDG_DATA_HOME"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  // The added space stops a short name from passing on a longer one: KL_A would not be satisfied
  // by KL_A_B.
  for (const std::string& key : engine::Settings::Keys())
    EXPECT_NE(usage.find(engine::Settings::EnvName(key) + " "), std::string::npos) << key;
}

// The built program, on the cases above: it says so and stops, before any content is loaded.
TEST(CommandLineTest, TheProgramAnswersEachCaseAndStops) {
  const auto build = std::filesystem::path(KL_SCREENSHOT_DIR).parent_path().parent_path();
  const auto program = build / "app" / "kidslessons";
  ASSERT_TRUE(std::filesystem::exists(program)) << program;
  // The process id keeps runs going on at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("kl-command-line-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The program runs inside the temporary directory, so a relative shot.png would land there and
    // be seen by the check at the end. Arguments are put in single quotes, so a new row must not
    // contain one.
    std::string command = "cd '" + dir.string() + "' && KL_APP_VERSION=7.3 '" + program.string() + "'";
    for (const std::string& a : c.args) command += " '" + a + "'";
    // popen hands back standard output alone; the redirect brings error messages into the same
    // text.
    command += " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string out;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not an exit code, and WEXITSTATUS has a meaning only once
    // WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    if (c.action == Action::Refuse) {
      EXPECT_NE(WEXITSTATUS(status), 0) << out;
      EXPECT_NE(out.find("Usage: kidslessons"), std::string::npos) << out;
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    }
    if (c.action == Action::Version) {
      EXPECT_NE(out.find("Kids Lessons 7.3"), std::string::npos) << out;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
  std::filesystem::remove_all(dir);
}

}  // namespace
