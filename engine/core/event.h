#pragma once
// A control's event: calls bound in content files (a component's method with an optional
// constant argument) followed by listeners added at run time.
#include <cstdint>
#include <functional>
#include <memory>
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

  Event() = default;
  Event(const Event& o) : persistent(o.persistent), listeners_(o.listeners_), nextId_(o.nextId_) {}
  Event& operator=(const Event& o) {
    persistent = o.persistent;
    listeners_ = o.listeners_;
    nextId_ = o.nextId_;
    return *this;
  }
  ~Event() { *alive_ = false; }

  // A call may destroy the event's owner (a button that closes its window): the calls run from
  // copies, and the event is not touched again once it is gone.
  void Invoke(Args... args) {
    std::shared_ptr<bool> alive = alive_;
    std::vector<PersistentCall> calls = persistent;
    for (const auto& call : calls) {
      InvokePersistentCall(call);
      if (!*alive) return;
    }
    // Listeners added while invoking wait for the next invocation.
    std::vector<Entry> current = listeners_;
    for (const auto& l : current) {
      if (!l.fn || !StillListening(l.id)) continue;
      l.fn(args...);
      if (!*alive) return;
    }
    std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
  }

  std::vector<PersistentCall> persistent;

 private:
  struct Entry {
    Id id;
    Listener fn;
  };
  bool StillListening(Id id) const {
    for (const auto& l : listeners_)
      if (l.id == id) return static_cast<bool>(l.fn);
    return false;
  }
  std::vector<Entry> listeners_;
  Id nextId_ = 1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
