#pragma once
// One picture of the pool is shown twice; the child marks two options and is right when they
// show the same picture. The picks are told apart by their buttons' object names.
#include <string>
#include <vector>

#include "games/lesson/widgets/single_choice_answers.h"

namespace games::lesson::widgets {

class AnswerChooseTwoSimilarPictures : public PictureAnswer {
  KL_COMPONENT(AnswerChooseTwoSimilarPictures, PictureAnswer)

 public:
  std::vector<engine::Ref<engine::Sprite>> _spritesElements;  // the question's pictures and the duplicate
  std::vector<engine::Ref<engine::Button>> _buttons;
  std::string _first, _second;                    // picture names of the picks; empty: no pick
  std::string _buttonNameFirst, _buttonNameSecond;  // object names of the buttons holding them

  void Spawn(const Question& question, engine::Canvas* canvas) override;
  void PutButtonSprite();
  // Paints the button and stores the two names (empty ones clear the pick).
  void ButtonOnAndOff(engine::Button* button, std::string& pictureField, std::string& buttonField, engine::Color color,
                      const std::string& picture, const std::string& buttonName);
  // At two picks only the two marked options and confirm react; otherwise every option does.
  void FirstAndSecondChecker();

  static void Reflect(engine::Reflector<AnswerChooseTwoSimilarPictures>& r);

 protected:
  void HookButtons() override;
  void OnOptionPressed(engine::Button* option) override;
  bool Judge() override { return !_first.empty() && _first == _second; }
};

}  // namespace games::lesson::widgets
