#pragma once
// The typed answer: rows of prompts (pictures or texts), each with an input field beside it, on
// a user-interface canvas. Next is usable while every field holds some text; right when every
// field, lower-cased and trimmed, equals its expected answer.
#include <string>
#include <utility>
#include <vector>

#include "core/localization/localized_database.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "games/question/i_game.h"

namespace games::question {
class GameConstructor;
}

namespace games::question::input_answer {

enum class Direction : int { Right = 0, Left = 1, Down = 2, Up = 3 };
enum class SpriteOrText : int { Sprite = 0, Text = 1 };
enum class TextInInputFieldPos : int { Right = 0, Left = 1, Middle = 2 };

}  // namespace games::question::input_answer

template <>
struct engine::EnumNames<games::question::input_answer::Direction> {
  static const std::vector<std::pair<games::question::input_answer::Direction, const char*>>* Get() {
    using D = games::question::input_answer::Direction;
    static const std::vector<std::pair<D, const char*>> n{{D::Right, "Right"}, {D::Left, "Left"}, {D::Down, "Down"}, {D::Up, "Up"}};
    return &n;
  }
};

template <>
struct engine::EnumNames<games::question::input_answer::SpriteOrText> {
  static const std::vector<std::pair<games::question::input_answer::SpriteOrText, const char*>>* Get() {
    using S = games::question::input_answer::SpriteOrText;
    static const std::vector<std::pair<S, const char*>> n{{S::Sprite, "Sprite"}, {S::Text, "Text"}};
    return &n;
  }
};

template <>
struct engine::EnumNames<games::question::input_answer::TextInInputFieldPos> {
  static const std::vector<std::pair<games::question::input_answer::TextInInputFieldPos, const char*>>* Get() {
    using P = games::question::input_answer::TextInInputFieldPos;
    static const std::vector<std::pair<P, const char*>> n{{P::Right, "Right"}, {P::Left, "Left"}, {P::Middle, "Middle"}};
    return &n;
  }
};

namespace games::question::input_answer {

struct ElementWithInput {
  std::string CorrectAnswer;
  bool AdvancedOption = false;
  engine::Vector2 InputSize{0, 0};
  engine::Vector2 SpriteOrTextSize{0, 0};
  engine::Vector2 Position{0, 0};
  float Margin = 0;
  input_answer::Direction Direction = Direction::Right;
  input_answer::SpriteOrText SpriteOrText = SpriteOrText::Sprite;
  engine::Ref<engine::InputField> InputField;
  engine::Ref<engine::Sprite> Sprite;
  std::string text;
  engine::Ref<core::localization::LocalizedDatabase> ldb;
  int localizedStringId = 0;

  std::string LocalizedText() const;

  static void Reflect(engine::Reflector<ElementWithInput>& r);
};

struct GameElements {
  std::vector<ElementWithInput> Elements;
  static void Reflect(engine::Reflector<GameElements>& r);
};

// The typed answer and the expected one, each trimmed of white space at both ends, are the same
// answer as the word games judge it: lower-cased by code point (Cyrillic with Ё, Uzbek Latin),
// the Uzbek letter mark's apostrophe forms folded.
bool SameAnswer(const std::string& typed, const std::string& expected);
// The text without white space (Unicode blanks, the no-break space among them) at its ends.
std::string TrimBlanks(const std::string& s);

class InputAnswer : public IGame {
 public:
  TextInInputFieldPos TextInInputFieldPosition = TextInInputFieldPos::Right;
  engine::Color DefaultInputColor{0, 0, 0, 1};
  int DefaultInputCharSize = 12;
  engine::Vector2 StartPosition{0, 0};
  engine::Vector2 Margin{20, 20};
  float MarginBetweenSpriteOrTextAndInput = 10;
  engine::Vector2 DefaultInputFieldSize{160, 30};
  engine::Vector2 DefaultSpriteOrTextSize{100, 100};
  engine::Ref<engine::Canvas> Canvas;
  std::vector<engine::Ref<engine::InputField>> _playerInputs;
  engine::Ref<engine::InputField> DefaultInput;
  engine::Ref<engine::Text> DefaultTextPrefab;
  std::vector<GameElements> GameElementsInLine;
  std::vector<engine::Ref<engine::Transform>> GameElementTransforms;
  engine::Ref<engine::Transform> ParentOfCanvasElements;
  engine::Ref<GameConstructor> gameConstructor;
  std::vector<engine::Ref<engine::GameObject>> animatedObjects;

  IGame* Init(GameConstructor* constructor, engine::GameObject* parent);
  void CreateStartScene();
  void ChangeStateAfterAnswer() override {}
  bool CheckAnswer() override;
  engine::Task<void> SceneIn() override;
  engine::Task<void> SceneOut() override;
  static void Resizing(engine::GameObject* rect, float ratio);

  static void Reflect(engine::Reflector<InputAnswer>& r);

 private:
  void CheckNext();
};

}  // namespace games::question::input_answer
