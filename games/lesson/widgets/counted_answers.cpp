/*
 * Lets the child mark options up to a required count and judges the marks on confirm. Each Spawn
 * fills the options on the template, with confirm off, and then copies it. Presses on the copy
 * reach CountedAnswer::OnOptionPressed, which keeps _countGreen in step with the green backgrounds
 * and switches confirm. The subclasses differ in where RequiredCount comes from and in what Judge
 * looks at: the option left white, or the pictures on the green ones.
 */
#include "games/lesson/widgets/counted_answers.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "games/lesson/distinct_draw.h"

namespace games::lesson::widgets {

KL_REGISTER(AnswerRememberAndFind1)
KL_REGISTER(AnswerChooseSimilarPictures)
KL_REGISTER(AnswerTheSameItems)

namespace {
// Option i shows pool[draw[i]], aspect kept.
void FillOptions(const std::vector<engine::Ref<engine::Button>>& options, const std::vector<engine::Ref<engine::Sprite>>& pool,
                 const std::string& who) {
  // The draw holds indices into the pool and may be shorter than the options; those past its end
  // are shown empty.
  const auto draw = GetRandomNumbersArrayWithoutRepeat(static_cast<int>(options.size()), 0, static_cast<int>(pool.size()), who.c_str());
  for (size_t i = 0; i < options.size(); ++i)
    PictureAnswer::ShowOnOption(options[i].get(), i < draw.size() ? pool[draw[i]] : nullptr, true);
}
}  // namespace

void CountedAnswer::HookButtons() {
  for (auto& b : _buttons) HookOption(b.get());
  HookConfirm();
}

void CountedAnswer::OnOptionPressed(engine::Button* option) {
  // With five required and five green, a press on a sixth, white option changes nothing. Unmarking
  // one drops the count to 4 and turns confirm off again.
  if (IsUnmarked(option) && _countGreen < RequiredCount()) {
    SetMark(option, true);
    ++_countGreen;
  } else if (IsMarked(option)) {
    SetMark(option, false);
    --_countGreen;
  }
  EnableConfirm(_countGreen == RequiredCount());
}

// Looks only for a wrong mark. That enough options were marked rests on the confirm button, which
// OnOptionPressed turns on at the required count.
bool CountedAnswer::EveryMarkedShows(const std::string& picture) const {
  bool right = false;
  for (const auto& b : _buttons) {
    if (!IsMarked(b.get())) continue;
    if (PictureName(b.get()) != picture) return false;
    right = true;
  }
  return right;
}

// ---- Remember and find: five marked, the one left is the answer.

void AnswerRememberAndFind1::Spawn(const Question& question, engine::Canvas* canvas) {
  TakeText(question);
  _spritesElements = question.spritesToSpawn;
  _correctSprite = question.correctSprite;
  EnableConfirm(false);
  FillOptions(_buttons, _spritesElements, name());
  CreateCopy(canvas);
}

bool AnswerRememberAndFind1::Judge() {
  // Each white option overwrites _selected, so the answer is definite when just one is left, as
  // with six options and five marks.
  for (const auto& b : _buttons)
    if (IsUnmarked(b.get())) _selected = PictureName(b.get());
  return _selected == NameOf(_correctSprite);
}

// ---- Every copy of the repeated picture.

void AnswerChooseSimilarPictures::Spawn(const Question& question, engine::Canvas* canvas) {
  TakeText(question);
  _spritesElements = question.spritesToSpawn;
  if (_spritesElements.size() > PoolSize) {
    engine::Log::Warningf("{}: {} pictures; the pool keeps its first {}", name(), _spritesElements.size(), PoolSize);
    // The list is the widget's own copy, so the question keeps all its pictures.
    _spritesElements.resize(PoolSize);
  }
  // Five pictures leave 3 places: the picked one is added 3 times and, if the names all differ,
  // stands 4 times in the pool of 8.
  AddRandomElementsInSpriteArray(0, PoolSize - static_cast<int>(_spritesElements.size()));
  EnableConfirm(false);
  FillOptions(_buttons, _spritesElements, name());
  CreateCopy(canvas);
}

void AnswerChooseSimilarPictures::AddRandomElementsInSpriteArray(int /*beginSize*/, int addNewItem) {
  if (_spritesElements.empty()) {
    engine::Log::Errorf("{}: the question has no pictures", name());
    _correctSprite = nullptr;
    return;
  }
  _correctSprite = _spritesElements[engine::Random::Range(0, static_cast<int>(_spritesElements.size()))];
  for (int i = 0; i < addNewItem; ++i) _spritesElements.push_back(_correctSprite);
}

void AnswerChooseSimilarPictures::Awake() {
  // Counted before the base Awake hooks the buttons, because each press compares _countGreen with
  // this number.
  _countSimilarSprites = 0;
  const std::string repeated = NameOf(_correctSprite);
  for (const auto& s : _spritesElements)
    if (NameOf(s) == repeated) ++_countSimilarSprites;
  CountedAnswer::Awake();
}

// ---- Every option that shows the scene picture, row by row.

void AnswerTheSameItems::Spawn(const Question& question, engine::Canvas* canvas) {
  // The rows below append to _buttons, so options from an earlier Spawn would otherwise be listed
  // twice.
  _buttons.clear();
  TakeText(question);
  _spritesElements = question.spritesToSpawn;
  const int n = static_cast<int>(_spritesElements.size());
  if (_imageOnScene) {
    _imageOnScene->sprite = n > 0 ? _spritesElements[engine::Random::Range(0, n)] : nullptr;
    _imageOnScene->preserveAspect = true;
  }
  EnableConfirm(false);
  _countSimilarSprites = 0;
  _countGreen = 0;
  const std::string scene = _imageOnScene ? NameOf(_imageOnScene->sprite) : std::string();
  for (const auto& line : _lines) {
    if (!line) continue;
    const int c = static_cast<int>(line->childCount());
    // Each row makes its own draw, so the scene picture can turn up in several rows; shown once in
    // each of three rows, it makes the required count 3.
    const auto draw = GetRandomNumbersArrayWithoutRepeat(c, 0, n, name().c_str());
    for (int j = 0; j < c; ++j) {
      auto* option = line->GetChild(j)->GetComponent<engine::Button>();
      // A child without a button still uses up its entry of the draw, since j indexes both.
      if (!option) continue;
      engine::Ref<engine::Sprite> s = j < static_cast<int>(draw.size()) ? _spritesElements[draw[j]] : nullptr;
      ShowOnOption(option, s, true);
      if (s && NameOf(s) == scene) ++_countSimilarSprites;
      _buttons.emplace_back(option);
    }
  }
  CreateCopy(canvas);
}

void AnswerRememberAndFind1::Reflect(engine::Reflector<AnswerRememberAndFind1>& r) { ReflectPoolAndPicture(r); }

void AnswerChooseSimilarPictures::Reflect(engine::Reflector<AnswerChooseSimilarPictures>& r) {
  ReflectPoolAndPicture(r);
}

void AnswerTheSameItems::Reflect(engine::Reflector<AnswerTheSameItems>& r) {
  using T = AnswerTheSameItems;
  r.Field("_questionText", As<T>(&PictureAnswer::_questionText))
      .Field("_lines", &T::_lines)
      .Field("_elements", As<T>(&CountedAnswer::_buttons))
      .Field("_imageOnScene", &T::_imageOnScene)
      .Field("_confirmButton", As<T>(&PictureAnswer::_confirmButton))
      .Field("_countSimilarSprites", &T::_countSimilarSprites);
}

}  // namespace games::lesson::widgets
