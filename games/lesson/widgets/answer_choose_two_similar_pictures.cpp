/*
 * Shows a question's pictures with one of them doubled and lets the child pick two options. Spawn
 * builds the list with the duplicate, and PutButtonSprite spreads it over the buttons. Each press
 * then fills or clears one of two pick slots, and FirstAndSecondChecker opens confirm only when
 * both are full. Judge compares the picture names in the slots.
 */
#include "games/lesson/widgets/answer_choose_two_similar_pictures.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "games/lesson/distinct_draw.h"

namespace games::lesson::widgets {

KL_REGISTER(AnswerChooseTwoSimilarPictures)

void AnswerChooseTwoSimilarPictures::Spawn(const Question& question, engine::Canvas* canvas) {
  TakeText(question);
  _spritesElements = question.spritesToSpawn;
  if (_spritesElements.empty()) {
    engine::Log::Errorf("{}: the question has no pictures", name());
  } else {
    // The drawn picture goes in a second time at the end: A, B, C with index 1 becomes A, B, C, B.
    _spritesElements.push_back(_spritesElements[engine::Random::Range(0, static_cast<int>(_spritesElements.size()))]);
  }
  EnableConfirm(false);
  PutButtonSprite();
  CreateCopy(canvas);
}

void AnswerChooseTwoSimilarPictures::PutButtonSprite() {
  // The draw is over indexes, not pictures, so both copies can appear: in A, B, C, B they are
  // indexes 1 and 3. Options beyond the end of the draw get no picture.
  const auto draw = GetRandomNumbersArrayWithoutRepeat(static_cast<int>(_buttons.size()), 0,
                                                       static_cast<int>(_spritesElements.size()), name().c_str());
  for (size_t i = 0; i < _buttons.size(); ++i) ShowOnOption(_buttons[i].get(), i < draw.size() ? _spritesElements[draw[i]] : nullptr, true);
}

void AnswerChooseTwoSimilarPictures::HookButtons() {
  for (auto& b : _buttons) HookOption(b.get());
  HookConfirm();
}

// The two fields come in as references, so the same code serves the first and the second slot. The
// names are stored even when the button has no image to paint.
void AnswerChooseTwoSimilarPictures::ButtonOnAndOff(engine::Button* button, std::string& pictureField, std::string& buttonField,
                                                    engine::Color color, const std::string& picture, const std::string& buttonName) {
  if (auto* g = button->GetComponent<engine::Image>()) g->color = color;
  pictureField = picture;
  buttonField = buttonName;
}

void AnswerChooseTwoSimilarPictures::OnOptionPressed(engine::Button* b) {
  const std::string& n = b->name();
  // A press goes to the first free slot unless the other slot already holds that button; otherwise
  // one button could fill both and match itself. Pressing X, Y, X leaves the first slot empty and
  // Y in the second, and another press on Y clears that too. This relies on the buttons having
  // different object names.
  if (_first.empty() && n != _buttonNameSecond)
    ButtonOnAndOff(b, _first, _buttonNameFirst, Marked, PictureName(b), n);
  else if (_second.empty() && n != _buttonNameFirst)
    ButtonOnAndOff(b, _second, _buttonNameSecond, Marked, PictureName(b), n);
  else if (!_first.empty() && n == _buttonNameFirst)
    ButtonOnAndOff(b, _first, _buttonNameFirst, Unmarked, {}, {});
  else if (!_second.empty() && n == _buttonNameSecond)
    ButtonOnAndOff(b, _second, _buttonNameSecond, Unmarked, {}, {});
  else
    return;
  FirstAndSecondChecker();
}

void AnswerChooseTwoSimilarPictures::FirstAndSecondChecker() {
  const bool both = !_first.empty() && !_second.empty();
  for (auto& b : _buttons)
    if (IsUnmarked(b.get())) b->setEnabled(!both);
  EnableConfirm(both);
}

void AnswerChooseTwoSimilarPictures::Reflect(engine::Reflector<AnswerChooseTwoSimilarPictures>& r) {
  using T = AnswerChooseTwoSimilarPictures;
  // The pick slots are left out, since presses fill them at run time.
  r.Field("_questionText", As<T>(&PictureAnswer::_questionText))
      .Field("_spritesElements", &T::_spritesElements)
      .Field("_buttons", &T::_buttons)
      .Field("_confirmButton", As<T>(&PictureAnswer::_confirmButton));
}

}  // namespace games::lesson::widgets
