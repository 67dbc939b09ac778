/*
 * Runs questions where one option is picked and then confirmed, with a row of settings, traits(),
 * telling the variants apart. Spawn reads the row to set the scene image and the picture pool, has
 * PutButtonSprite fill the options, and copies the template last. On the copy, a press stores the
 * picture's name in _selected and turns confirm on; Judge compares that name with the correct
 * picture or the scene image. The subclasses here supply the row and, in Reflect, the field names
 * of their content, which can differ for the same member.
 */
#include "games/lesson/widgets/single_choice_answers.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "games/lesson/distinct_draw.h"

namespace games::lesson::widgets {

KL_REGISTER(AnswerProffessions)
KL_REGISTER(AnswerBigOrSmall)
KL_REGISTER(AnswerFindExcess)
KL_REGISTER(AnswerIdenticalPictures)
KL_REGISTER(AnswerItemByNumber)
KL_REGISTER(AnswerEulerCircles)
KL_REGISTER(AnswerChooseSuitable)
KL_REGISTER(AnswerChooseIfHaveImageOnScene)
KL_REGISTER(AnswerRememberAndFind)

using S = SingleChoiceAnswer;

// PutButtonSprite reads _correctSprite and _spritesElements, so both must be set before it runs.
// With Pool::Own neither pool branch applies, and the list already on the widget is used.
void SingleChoiceAnswer::Spawn(const Question& question, engine::Canvas* canvas) {
  const Traits t = traits();
  TakeText(question);
  const auto& pictures = question.spritesToSpawn;
  if (t.scene != Scene::None && _imageOnScene) {
    if (t.scene == Scene::CorrectPicture) {
      _imageOnScene->sprite = question.correctSprite;
    } else if (pictures.empty()) {
      engine::Log::Errorf("{}: the question has no picture for the scene", name());
      _imageOnScene->sprite = nullptr;
    } else {
      _imageOnScene->sprite = pictures[0];
      _imageOnScene->preserveAspect = true;
    }
  }
  _correctSprite = question.correctSprite;
  if (t.pool == Pool::Question) _spritesElements = pictures;
  // The first picture is the one for the scene, so the options get the rest: A, B, C leaves B and
  // C. With one picture or none the pool is empty, and so are the options.
  if (t.pool == Pool::QuestionFromSecond) {
    _spritesElements.clear();
    if (pictures.size() > 1) _spritesElements.assign(pictures.begin() + 1, pictures.end());
  }
  EnableConfirm(false);
  PutButtonSprite();
  CreateCopy(canvas);
}

// Works in two passes: first each option gets a picture from the pool, then the correct picture
// may replace one of them.
void SingleChoiceAnswer::PutButtonSprite() {
  const Traits t = traits();
  const int k = static_cast<int>(_buttons.size());
  const int pool = static_cast<int>(_spritesElements.size());
  std::vector<int> indices;
  // In order, option i shows picture i: four options and three pictures give indices 0, 1, 2, and
  // option 3 is shown empty.
  if (t.fill == Fill::InOrder) {
    if (pool < k) engine::Log::Errorf("{}: {} options but {} pictures; the last options stay empty", name(), k, pool);
    for (int i = 0; i < k && i < pool; ++i) indices.push_back(i);
  } else {
    indices = GetRandomNumbersArrayWithoutRepeat(k, 0, pool, name().c_str());
  }
  bool correctShown = false;
  const std::string correct = NameOf(_correctSprite);
  for (int i = 0; i < k; ++i) {
    engine::Ref<engine::Sprite> s = i < static_cast<int>(indices.size()) ? _spritesElements[indices[i]] : nullptr;
    ShowOnOption(_buttons[i].get(), s, t.keepAspect);
    // Compared by name, as Judge does, so a different sprite object with the same name also counts
    // as the correct picture.
    if (s && NameOf(s) == correct) correctShown = true;
  }
  // WhenAbsent swaps the correct picture in only if the draw missed it; Always does so whatever
  // was drawn. It must follow the loop, which would overwrite it, and k > 0 keeps Range from being
  // asked for an index when there are no options.
  if (k > 0 && (t.place == Place::Always || (t.place == Place::WhenAbsent && !correctShown)))
    ShowOnOption(_buttons[engine::Random::Range(0, k)].get(), _correctSprite, t.keepAspect);
}

void SingleChoiceAnswer::HookButtons() {
  for (auto& b : _buttons) HookOption(b.get());
  HookConfirm();
}

// The old mark is cleared before the new one is set, so one option at most stays green. Confirm
// goes on at the first press and stays on, since a later press only moves the choice.
void SingleChoiceAnswer::OnOptionPressed(engine::Button* option) {
  MarkOnly(_buttons, option);
  _selected = PictureName(option);
  EnableConfirm(true);
}

bool SingleChoiceAnswer::Judge() {
  // Without a scene image this verdict is false, whatever was selected.
  if (traits().judgeBySceneImage) return _imageOnScene && _selected == NameOf(_imageOnScene->sprite);
  return _selected == NameOf(_correctSprite);
}

// ---- The members: where their pictures come from, and their fields' names.

S::Traits AnswerProffessions::traits() const {
  return {Scene::FirstQuestionPicture, Pool::Own, Fill::Distinct, Place::WhenAbsent, true, false};
}
void AnswerProffessions::Reflect(engine::Reflector<AnswerProffessions>& r) {
  using T = AnswerProffessions;
  r.Field("_questionText", As<T>(&S::_questionText))
      .Field("_imageOnScene", As<T>(&S::_imageOnScene))
      .Field("_spritesElements", As<T>(&S::_spritesElements))
      .Field("_buttons", As<T>(&S::_buttons))
      .Field("_correctSprite", As<T>(&S::_correctSprite))
      .Field("_confirmButton", As<T>(&S::_confirmButton));
}

// With Place::Never nothing adds the correct picture, so it has to be among the question's
// pictures and be drawn for the question to be solvable.
S::Traits AnswerBigOrSmall::traits() const { return {Scene::None, Pool::Question, Fill::Distinct, Place::Never, false, false}; }
void AnswerBigOrSmall::Reflect(engine::Reflector<AnswerBigOrSmall>& r) {
  using T = AnswerBigOrSmall;
  r.Field("_questionText", As<T>(&S::_questionText))
      .Field("_buttons", As<T>(&S::_buttons))
      .Field("_confirmButton", As<T>(&S::_confirmButton))
      .Field("_correctElement", As<T>(&S::_correctSprite));
}

// Same settings as AnswerBigOrSmall; the difference lies in the content names, where
// _correctSprite is called `_extraElement` instead of `_correctElement`.
S::Traits AnswerFindExcess::traits() const { return {Scene::None, Pool::Question, Fill::Distinct, Place::Never, false, false}; }
void AnswerFindExcess::Reflect(engine::Reflector<AnswerFindExcess>& r) {
  using T = AnswerFindExcess;
  r.Field("_questionText", As<T>(&S::_questionText))
      .Field("_spritesElements", As<T>(&S::_spritesElements))
      .Field("_extraElement", As<T>(&S::_correctSprite))
      .Field("_buttons", As<T>(&S::_buttons))
      .Field("_confirmButton", As<T>(&S::_confirmButton));
}

// The one row here that fills in order, so the order of the question's pictures decides which
// option shows which.
S::Traits AnswerItemByNumber::traits() const { return {Scene::None, Pool::Question, Fill::InOrder, Place::Never, true, false}; }
void AnswerItemByNumber::Reflect(engine::Reflector<AnswerItemByNumber>& r) {
  using T = AnswerItemByNumber;
  r.Field("_questionText", As<T>(&S::_questionText))
      .Field("_spritesElements", As<T>(&S::_spritesElements))
      .Field("_extraElement", As<T>(&S::_correctSprite))
      .Field("_buttons", As<T>(&S::_buttons))
      .Field("_confirmButton", As<T>(&S::_confirmButton));
}

namespace {
// The two members that show the first question picture and offer the others share their fields.
template <class T>
void ReflectSceneAndOthers(engine::Reflector<T>& r) {
  r.Field("_questionText", As<T>(&S::_questionText))
      .Field("_spritesElements", As<T>(&S::_spritesElements))
      .Field("_elements", As<T>(&S::_buttons))
      .Field("_imageOnScene", As<T>(&S::_imageOnScene))
      .Field("_correctSprite", As<T>(&S::_correctSprite))
      .Field("_confirmButton", As<T>(&S::_confirmButton));
}
}  // namespace

// The scene takes picture 0 and the options draw from picture 1 onwards, so the correct picture
// must be among those later ones.
S::Traits AnswerIdenticalPictures::traits() const {
  return {Scene::FirstQuestionPicture, Pool::QuestionFromSecond, Fill::Distinct, Place::Never, true, false};
}
void AnswerIdenticalPictures::Reflect(engine::Reflector<AnswerIdenticalPictures>& r) { ReflectSceneAndOthers(r); }

S::Traits AnswerChooseIfHaveImageOnScene::traits() const {
  return {Scene::FirstQuestionPicture, Pool::QuestionFromSecond, Fill::Distinct, Place::Never, true, false};
}
void AnswerChooseIfHaveImageOnScene::Reflect(engine::Reflector<AnswerChooseIfHaveImageOnScene>& r) {
  ReflectSceneAndOthers(r);
}

// The correct picture goes on the scene image, and Judge reads it back from there. This is why the
// field list below has the scene image but no _correctSprite.
S::Traits AnswerEulerCircles::traits() const {
  return {Scene::CorrectPicture, Pool::Question, Fill::Distinct, Place::Never, false, true};
}
void AnswerEulerCircles::Reflect(engine::Reflector<AnswerEulerCircles>& r) {
  using T = AnswerEulerCircles;
  r.Field("_questionText", As<T>(&S::_questionText))
      .Field("_elements", As<T>(&S::_buttons))
      .Field("_imageOnScene", As<T>(&S::_imageOnScene))
      .Field("_confirmButton", As<T>(&S::_confirmButton));
}

S::Traits AnswerChooseSuitable::traits() const { return {Scene::None, Pool::Question, Fill::Distinct, Place::Never, true, false}; }
void AnswerChooseSuitable::Reflect(engine::Reflector<AnswerChooseSuitable>& r) {
  using T = AnswerChooseSuitable;
  r.Field("_questionText", As<T>(&S::_questionText))
      .Field("_spritesElements", As<T>(&S::_spritesElements))
      .Field("_correctElement", As<T>(&S::_correctSprite))
      .Field("_buttons", As<T>(&S::_buttons))
      .Field("_confirmButton", As<T>(&S::_confirmButton));
}

// Always gives one random option to the correct picture: with four options, three keep what they
// drew. The question's pictures therefore need not include the correct one.
S::Traits AnswerRememberAndFind::traits() const { return {Scene::None, Pool::Question, Fill::Distinct, Place::Always, true, false}; }
void AnswerRememberAndFind::Reflect(engine::Reflector<AnswerRememberAndFind>& r) {
  using T = AnswerRememberAndFind;
  r.Field("_questionText", As<T>(&S::_questionText))
      .Field("_spritesElements", As<T>(&S::_spritesElements))
      .Field("_extraElement", As<T>(&S::_correctSprite))
      .Field("_buttons", As<T>(&S::_buttons))
      .Field("_confirmButton", As<T>(&S::_confirmButton));
}

}  // namespace games::lesson::widgets
