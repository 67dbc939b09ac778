/*
 * Delivers each log line to the live captures first, then prints it to stderr if its level passes
 * the threshold. Captures join and leave a shared list through their constructor and destructor,
 * so the list holds plain pointers and owns nothing. The level filter touches printing alone.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
// Function-local static, built on first use, so logging works even during another file's static
// initialisation.
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}
LogLevel& PrintLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "[debug] ";
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  for (LogCapture* c : Captures()) c->lines_.push_back({level, std::string(text)});
  if (level >= PrintLevel()) {
    // The precision argument bounds the read, since a string_view need not end in a null
    // character.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
}

void Log::SetPrintLevel(LogLevel level) { PrintLevel() = level; }

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
  auto& c = Captures();
  // Removes by value, not from the back, so captures may end in any order.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  out.reserve(lines_.size());
  for (const auto& l : lines_) out.push_back(l.text);
  return out;
}

bool LogCapture::Contains(std::string_view exactLine) const { return Count(exactLine) > 0; }

bool LogCapture::ContainsSubstring(std::string_view part) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

size_t LogCapture::Count(std::string_view exactLine) const {
  return static_cast<size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == exactLine; }));
}

}  // namespace engine
