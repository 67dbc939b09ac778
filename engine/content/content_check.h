#pragma once
// Checks of values that read well but cannot work: a level with nothing to find, a question
// that can never be answered. A type registers its check once; the content loader runs it on
// every value of that type it reads, once the file is built, and a failed check refuses the
// file with the file and the field named, like a wrong value.
//
//   void CheckSwitch(const SwitchItem& item, engine::ContentCheck& check) {
//     if (item.Frames.empty()) check.Fail("Frames", "no pictures to cycle through");
//   }
//   KL_CONTENT_CHECK(SwitchItem, CheckSwitch)   // in a .cpp
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/type_info.h"

namespace engine {

class ContentCheck {
 public:
  // `where`: the file and the path of the checked value in it.
  explicit ContentCheck(std::string where) : where_(std::move(where)) {}
  const std::string& where() const { return where_; }
  // Refuses the file; `field` is the path below the checked value ("questions[2].maximumChoices").
  [[noreturn]] void Fail(const std::string& field, const std::string& message) const;

 private:
  std::string where_;
};

using ContentChecker = std::function<void(const Reflectable&, ContentCheck&)>;

class ContentChecks {
 public:
  static void Add(const TypeInfo& type, ContentChecker check);
  // Whether `type` or one of its bases has a check (cheap: most types have none).
  static bool Has(const TypeInfo& type);
  // The checks of `type` and of its bases, base first; none for most types.
  static std::vector<const ContentChecker*> For(const TypeInfo& type);
  // Runs them on `value` (of dynamic type `type`); throws ContentError on a failed one.
  static void Run(const Reflectable& value, const TypeInfo& type, const std::string& where);

  template <class T>
  static bool Register(void (*check)(const T&, ContentCheck&)) {
    Add(T::StaticType(), [check](const Reflectable& v, ContentCheck& c) { check(static_cast<const T&>(v), c); });
    return true;
  }
};

}  // namespace engine

#define KL_CONTENT_CHECK_CAT2(a, b) a##b
#define KL_CONTENT_CHECK_CAT(a, b) KL_CONTENT_CHECK_CAT2(a, b)
// At namespace scope in one .cpp: runs `fn(const T&, engine::ContentCheck&)` on every T read.
#define KL_CONTENT_CHECK(T, fn)                                                     \
  static const bool KL_CONTENT_CHECK_CAT(kl_content_check_, __COUNTER__) = \
      ::engine::ContentChecks::Register<T>(fn);
