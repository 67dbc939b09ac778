/*
 * Supplies the backend's time as whole Unix seconds plus an adjustable atomic offset, and renders
 * such seconds as UTC text through one shared strftime helper.
 */
#include "tools/test_backend/server/Clock.h"

#include <chrono>
#include <ctime>

namespace test_backend {

std::int64_t Clock::Now() const {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::seconds>(now).count() + offset_.load();
}

namespace {
std::string Format(std::int64_t unixSeconds, const char* pattern) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  // strftime returns 0 when the text does not fit in 31 characters plus the terminator, which
  // gives an empty string; the ISO form takes 20.
  const std::size_t n = std::strftime(buf, sizeof buf, pattern, &tm);
  return std::string(buf, n);
}
}  // namespace

std::string FormatIsoUtc(std::int64_t unixSeconds) { return Format(unixSeconds, "%Y-%m-%dT%H:%M:%SZ"); }

std::string FormatDateUtc(std::int64_t unixSeconds) { return Format(unixSeconds, "%Y-%m-%d"); }

}  // namespace test_backend
