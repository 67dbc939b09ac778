#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/test_backend/faults/Fault.h"

namespace test_backend {

// A request as the backend saw it, for tests that check what was (not) sent.
struct SeenRequest {
  std::string method;
  std::string endpoint;  // normalised, e.g. "statistic"
  bool authorized = false;  // it carried an Authorization header
};

// The faults set by tests, looked up per request, and the requests seen. Thread-safe.
class FaultInjector {
 public:
  // Replaces any fault of the same endpoint and verb.
  void Set(Fault fault);
  void Clear();
  // The fault for this request, counting it against `times`.
  std::optional<Fault> Take(std::string_view method, std::string_view endpoint);
  void Record(SeenRequest request);
  std::vector<SeenRequest> Seen();

 private:
  std::mutex mutex_;
  std::vector<Fault> faults_;
  std::vector<SeenRequest> seen_;
};

}  // namespace test_backend
