#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace test_backend {

// Wall clock in Unix seconds that tests can move forward.
class Clock {
 public:
  std::int64_t Now() const;
  void Advance(std::int64_t seconds) { offset_ += seconds; }

 private:
  std::atomic<std::int64_t> offset_{0};
};

// 2024-01-31T13:05:09Z
std::string FormatIsoUtc(std::int64_t unixSeconds);
// 2024-01-31
std::string FormatDateUtc(std::int64_t unixSeconds);

}  // namespace test_backend
