#pragma once
// Names for the UI's enum values in content files; kept beside each enum so every user sees them.
#include <utility>
#include <vector>

#include "engine/content/serialize.h"

#define KL_UI_ENUM_NAMES(E, ...)                                             \
  template <>                                                                \
  struct EnumNames<E> {                                                      \
    static const std::vector<std::pair<E, const char*>>* Get() {             \
      static const std::vector<std::pair<E, const char*>> names{__VA_ARGS__}; \
      return &names;                                                         \
    }                                                                        \
  };
