/*
 * Holds active faults and seen requests under one mutex. Set and Record normalise endpoints, but
 * Take compares its argument as given.
 */
#include "tools/test_backend/faults/FaultInjector.h"

#include <algorithm>

namespace test_backend {

void FaultInjector::Set(Fault fault) {
  fault.endpoint = NormaliseEndpoint(fault.endpoint);
  std::lock_guard lock(mutex_);
  std::erase_if(faults_, [&](const Fault& f) { return f.endpoint == fault.endpoint && f.method == fault.method; });
  faults_.push_back(std::move(fault));
}

void FaultInjector::Clear() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

std::optional<Fault> FaultInjector::Take(std::string_view method, std::string_view endpoint) {
  std::lock_guard lock(mutex_);
  // The earliest stored match wins, so an all-verb fault set before a GET fault also answers GET.
  auto it = std::find_if(faults_.begin(), faults_.end(), [&](const Fault& f) {
    return f.endpoint == endpoint && (f.method.empty() || f.method == method);
  });
  if (it == faults_.end()) return std::nullopt;
  // Copied before erase invalidates the iterator. With times 2, the first call leaves 1 and the
  // second removes the entry, yet both return the fault.
  Fault taken = *it;
  if (it->times > 0 && --it->times == 0) faults_.erase(it);
  return taken;
}

void FaultInjector::Record(SeenRequest request) {
  request.endpoint = NormaliseEndpoint(request.endpoint);
  std::lock_guard lock(mutex_);
  seen_.push_back(std::move(request));
}

std::vector<SeenRequest> FaultInjector::Seen() {
  std::lock_guard lock(mutex_);
  return seen_;
}

}  // namespace test_backend
