#pragma once
// The backend's reply envelope and the empty record.
#include <string>

namespace core::rest {

template <class T>
struct Jsend {
  std::string status;
  std::string message;
  T data{};

  static void Fields(auto& self, auto& f) {
    f("status", self.status);
    f("message", self.message);
    f("data", self.data);
  }
};

// No fields: the result of calls that return nothing and the body of POSTs that send nothing.
struct NoData {
  static NoData Empty() { return {}; }
  static void Fields(auto&, auto&) {}
};

}  // namespace core::rest
