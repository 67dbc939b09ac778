#pragma once
// Answers where the child marks a set number of options before confirming: the remembered five
// (the one left unmarked is the answer), every copy of a repeated picture, and every option that
// shows the scene picture.
#include <string>
#include <vector>

#include "games/lesson/widgets/single_choice_answers.h"

namespace games::lesson::widgets {

// Counted marking: a white option turns green while fewer than the required count are marked, a
// green one turns white; the confirm button is on exactly at the required count.
class CountedAnswer : public PictureAnswer {
  KL_COMPONENT(CountedAnswer, PictureAnswer)

 public:
  std::vector<engine::Ref<engine::Sprite>> _spritesElements;
  std::vector<engine::Ref<engine::Button>> _buttons;
  unsigned _countGreen = 0;
  std::string _selected;

  virtual unsigned RequiredCount() const = 0;
  static void Reflect(engine::Reflector<CountedAnswer>&) {}

 protected:
  void HookButtons() override;
  void OnOptionPressed(engine::Button* option) override;
  // True when at least one option is marked and every marked option shows `picture`.
  bool EveryMarkedShows(const std::string& picture) const;
};

// The fields of the members that judge against a right picture drawn from their pool.
template <class T>
void ReflectPoolAndPicture(engine::Reflector<T>& r) {
  r.Field("_questionText", As<T>(&PictureAnswer::_questionText))
      .Field("_spritesElements", As<T>(&CountedAnswer::_spritesElements))
      .Field("_correctSprite", &T::_correctSprite)
      .Field("_buttons", As<T>(&CountedAnswer::_buttons))
      .Field("_confirmButton", As<T>(&PictureAnswer::_confirmButton));
}

class AnswerRememberAndFind1 : public CountedAnswer {
  KL_COMPONENT(AnswerRememberAndFind1, CountedAnswer)

 public:
  static constexpr unsigned MarksToConfirm = 5;
  engine::Ref<engine::Sprite> _correctSprite;

  void Spawn(const Question& question, engine::Canvas* canvas) override;
  unsigned RequiredCount() const override { return MarksToConfirm; }

  static void Reflect(engine::Reflector<AnswerRememberAndFind1>& r);

 protected:
  bool Judge() override;
};

class AnswerChooseSimilarPictures : public CountedAnswer {
  KL_COMPONENT(AnswerChooseSimilarPictures, CountedAnswer)

 public:
  static constexpr int PoolSize = 8;
  engine::Ref<engine::Sprite> _correctSprite;
  unsigned _countSimilarSprites = 0;  // pool entries showing the repeated picture, counted on the copy

  void Awake() override;
  void Spawn(const Question& question, engine::Canvas* canvas) override;
  // Picks the repeated picture and pads the pool with it (`beginSize` is not used).
  void AddRandomElementsInSpriteArray(int beginSize, int addNewItem);
  unsigned RequiredCount() const override { return _countSimilarSprites; }

  static void Reflect(engine::Reflector<AnswerChooseSimilarPictures>& r);

 protected:
  bool Judge() override { return EveryMarkedShows(NameOf(_correctSprite)); }
};

class AnswerTheSameItems : public CountedAnswer {
  KL_COMPONENT(AnswerTheSameItems, CountedAnswer)

 public:
  std::vector<engine::Ref<engine::GameObject>> _lines;  // each row's children are option buttons
  engine::Ref<engine::Image> _imageOnScene;
  unsigned _countSimilarSprites = 0;

  void Spawn(const Question& question, engine::Canvas* canvas) override;
  unsigned RequiredCount() const override { return _countSimilarSprites; }

  // The options, row by row, live under _buttons (named `_elements` in content).
  static void Reflect(engine::Reflector<AnswerTheSameItems>& r);

 protected:
  bool Judge() override { return EveryMarkedShows(_imageOnScene ? NameOf(_imageOnScene->sprite) : std::string()); }
};

}  // namespace games::lesson::widgets
