#pragma once
// The shape of a list's cards: upright film posters or square audio covers.
#include <utility>
#include <vector>

#include "engine/content/serialize.h"

namespace app::media_library {
enum class CoverType : int { Video = 0, Audio = 1 };
}  // namespace app::media_library

template <>
struct engine::EnumNames<app::media_library::CoverType> {
  static const std::vector<std::pair<app::media_library::CoverType, const char*>>* Get() {
    static const std::vector<std::pair<app::media_library::CoverType, const char*>> names{
        {app::media_library::CoverType::Video, "Video"}, {app::media_library::CoverType::Audio, "Audio"}};
    return &names;
  }
};
