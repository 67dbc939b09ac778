#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/test_backend/faults/Fault.h"

namespace test_backend {

// The faults set by tests, looked up per request. Thread-safe.
class FaultInjector {
 public:
  // Replaces any fault of the same endpoint and verb.
  void Set(Fault fault);
  void Clear();
  // The fault for this request, counting it against `times`.
  std::optional<Fault> Take(std::string_view method, std::string_view endpoint);

 private:
  std::mutex mutex_;
  std::vector<Fault> faults_;
};

}  // namespace test_backend
