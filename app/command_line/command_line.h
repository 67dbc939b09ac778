#pragma once
// The app's command line: what a start asks for, read from the arguments, with the help text.
// A wrong option is refused with the reason instead of being passed over.
#include <string>
#include <vector>

#include "engine/desktop/desktop_host.h"

namespace app {

struct CommandLine {
  enum class Action { Run, Help, Version, Refuse };

  Action action = Action::Run;
  std::string error;  // with Refuse: why, naming the option
  std::string content;
  bool headless = false;
  std::string startScene;
  engine::DesktopRun run;

  // `args` without the program name.
  static CommandLine Parse(const std::vector<std::string>& args);
  // The options and the environment variables the app reads.
  static std::string Usage();
  static std::string VersionText(const std::string& appVersion) { return "Kids Lessons " + appVersion; }
};

}  // namespace app
