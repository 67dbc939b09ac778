#pragma once
// A control's event: calls bound in content files (a component's method with an optional
// constant argument) followed by listeners added at run time.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"

namespace engine {

struct PersistentCall {
  Ref<Object> target;
  std::string method;
  nlohmann::ordered_json argument;  // null when the method takes none
};

// Invokes a persistent call; logs a missing target or method.
void InvokePersistentCall(const PersistentCall& call);

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = uint64_t;

  Id AddListener(Listener fn) {
    Id id = nextId_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
  }
  void RemoveListener(Id id) {
    for (auto& l : listeners_)
      if (l.id == id) l.fn = nullptr;
  }
  // Removes the run-time listeners; calls bound in content stay.
  void RemoveAllListeners() {
    for (auto& l : listeners_) l.fn = nullptr;
  }
  size_t ListenerCount() const {
    size_t n = 0;
    for (auto& l : listeners_) n += l.fn ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    for (const auto& call : persistent) InvokePersistentCall(call);
    // Listeners added while invoking wait for the next invocation.
    size_t n = listeners_.size();
    for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
      auto fn = listeners_[i].fn;
      if (fn) fn(args...);
    }
    std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
  }

  std::vector<PersistentCall> persistent;

 private:
  struct Entry {
    Id id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  Id nextId_ = 1;
};

}  // namespace engine
