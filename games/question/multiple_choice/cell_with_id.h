/*
 * Pairs an option's authored content and layout settings with the size that
 * MultipleChoice::CreateStartScene computes for it.
 */
#pragma once
// One option of a multiple-choice question: a text or a picture, with its answer ID.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/localization/localized_database.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/math.h"

namespace games::question::multiple_choice {

enum class TextOrSprite : int { Text = 0, Sprite = 1 };

struct CellWithID {
  // Written during layout and not reflected, so a value set beforehand is overwritten.
  engine::Vector2 CellSize{0, 0};
  TextOrSprite textOrSprite = TextOrSprite::Text;
  std::string String;
  engine::Ref<engine::Sprite> Sprite;
  engine::Ref<core::localization::LocalizedDatabase> ldb;
  int localizedStringId = 0;
  // TextSize, SpriteSize, UseSpriteSize and Position take effect only when this is set; otherwise
  // the game's default sizes and row layout apply.
  bool AdvancedOptions = false;
  // Draws the picture at its natural size, ignoring SpriteSize.
  bool UseSpriteSize = false;
  std::optional<engine::Vector2> Position;
  engine::Vector2 SpriteSize{0, 0};
  engine::Vector2 TextSize{0, 0};
  // Compared with the game's correctAnswers when the answer is judged.
  int ID = 0;

  static void Reflect(engine::Reflector<CellWithID>& r);
};

}  // namespace games::question::multiple_choice

template <>
struct engine::EnumNames<games::question::multiple_choice::TextOrSprite> {
  static const std::vector<std::pair<games::question::multiple_choice::TextOrSprite, const char*>>* Get() {
    using T = games::question::multiple_choice::TextOrSprite;
    static const std::vector<std::pair<T, const char*>> n{{T::Text, "Text"}, {T::Sprite, "Sprite"}};
    return &n;
  }
};
