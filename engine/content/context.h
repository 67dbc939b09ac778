#pragma once
// State shared while reading, writing or copying reflected data.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/type_info.h"

namespace engine {

class Object;

// A content file that cannot be used; the text names the file and the field.
class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

class ReadContext {
 public:
  std::string file;
  // Resolves "#id" references inside the file being read (after every object exists).
  std::function<Object*(const std::string& id)> resolveId;
  // Loads an asset by resource path; null when missing or of another type.
  std::function<Object*(const std::string& path, const TypeInfo* type)> loadAsset;
  // Work done once the whole file is built (reference fix-ups).
  std::vector<std::function<void()>> fixups;

  void Push(const std::string& segment) { path_.push_back(segment); }
  void Pop() { path_.pop_back(); }
  std::string Where() const;
  [[noreturn]] void Fail(const std::string& message) const { throw ContentError(Where() + ": " + message); }

 private:
  std::vector<std::string> path_;
};

class WriteContext {
 public:
  // "#id" text for objects inside the tree being written, "" for others.
  std::function<std::string(const Object*)> idOf;
};

class CloneContext {
 public:
  void Add(const Object* from, Object* to) {
    pairs_.push_back({from, to});
    sorted_ = false;
  }
  // The copy of `o`, or null when it is not in the copied tree.
  Object* Find(const Object* o) const {
    if (!sorted_) Sort();
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), o, [](const auto& p, const Object* k) { return p.first < k; });
    return it != pairs_.end() && it->first == o ? it->second : nullptr;
  }
  // References into the copied tree point into the copy; others stay.
  Object* Map(Object* o) const {
    Object* m = Find(o);
    return m ? m : o;
  }
  void Reserve(size_t n) { pairs_.reserve(n); }

 private:
  // A flat sorted table: one allocation per copy instead of a node per object.
  void Sort() const {
    std::sort(pairs_.begin(), pairs_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    sorted_ = true;
  }
  mutable std::vector<std::pair<const Object*, Object*>> pairs_;  // handle-guard: within one copy
  mutable bool sorted_ = true;
};

// Scoped path segment for error messages.
class FieldScope {
 public:
  FieldScope(ReadContext& c, const std::string& s) : c_(c) { c_.Push(s); }
  ~FieldScope() { c_.Pop(); }
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;

 private:
  ReadContext& c_;
};

}  // namespace engine
