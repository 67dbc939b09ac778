#pragma once
// One page of one media kind as the backend sends it.
#include <vector>

namespace core::media_store {

template <class TView>
struct sngPage {
  std::vector<TView> views;  // the server's order; empty when absent
  int count = 0;             // total items of the kind on the server
  static void Fields(auto& self, auto& f) {
    f("views", self.views);
    f("count", self.count);
  }
};

}  // namespace core::media_store
