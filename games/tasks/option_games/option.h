#pragma once
// The editor data of the option games: a question's pictures and its right one, a decoration,
// and the kind of entry and exit animation.
#include <string>
#include <vector>

#include "core/localization/localized_string.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "frameworks/utility/position_2d.h"

namespace games::tasks::option_games {

struct Option {
  std::vector<engine::Ref<engine::Sprite>> options;  // one tappable picture each
  int correctAnswer = 0;  // compared with the tapped picture's sibling index
  core::localization::LocalizedString questionText;

  const std::vector<engine::Ref<engine::Sprite>>& Options() const { return options; }
  int CorrectAnswer() const { return correctAnswer; }
  const core::localization::LocalizedString& QuestionText() const { return questionText; }
  // The question in the current interface language.
  std::string GetQuestionText() const;

  static void Reflect(engine::Reflector<Option>& r) {
    r.Field("options", &Option::options).Field("correctAnswer", &Option::correctAnswer).Field("questionText", &Option::questionText);
  }
};

struct Decoration {
  engine::Ref<engine::Sprite> decoration;
  frameworks::utility::Position2D decorationPosition;

  static void Reflect(engine::Reflector<Decoration>& r) {
    r.Field("decoration", &Decoration::decoration).Field("decorationPosition", &Decoration::decorationPosition);
  }
};

// Its name followed by "In" or "Out" names the animator flags and clips of a game.
enum class AnimationType { Fade = 0, Bounce = 1, Zoom = 2, Roll = 3 };
const char* AnimationTypeName(AnimationType type);

}  // namespace games::tasks::option_games

template <>
struct engine::EnumNames<games::tasks::option_games::AnimationType> {
  static const std::vector<std::pair<games::tasks::option_games::AnimationType, const char*>>* Get() {
    using T = games::tasks::option_games::AnimationType;
    static const std::vector<std::pair<T, const char*>> n{{T::Fade, "Fade"}, {T::Bounce, "Bounce"}, {T::Zoom, "Zoom"}, {T::Roll, "Roll"}};
    return &n;
  }
};
