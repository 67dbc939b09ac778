/*
 * Puts up the pictures of a stage, takes the child's presses and decides whether the answer is
 * right. Setup stores the stage in its LastWoken slot (Remember, which listens to a next button,
 * does not), and the option buttons find their stage through that slot. A press changes option
 * colours, and most of the judging reads those colours or the name kept in _selected. Pictures are
 * compared by name, so two sprites with the same name count as the same picture. The order of
 * calls inside Setup matters where a stage changes the pool or the options around PutButtonSprite.
 */
#include "games/lesson/stages/picture_choice_stages.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"

namespace games::lesson::stages {

// SingleMarkStage has no entry because it only serves as the base of two stages. The first letter
// of СhooseItemButtonScript is a Cyrillic С, here and in the header, so the name typed with a
// Latin C will not match.
KL_REGISTER(BoolAnswer)
KL_REGISTER(Proffessions)
KL_REGISTER(ChooseSuitable)
KL_REGISTER(ChooseItemGame)
KL_REGISTER(ChooseSimilarPictures)
KL_REGISTER(FindItemByNumber)
KL_REGISTER(Remember)
KL_REGISTER(FindScripts)
KL_REGISTER(ChooseCorrectAnswers)
KL_REGISTER(ButtonCheckerBoolAnswer)
KL_REGISTER(ButtonChecker)
KL_REGISTER(ButtonMarks)
KL_REGISTER(СhooseItemButtonScript)
KL_REGISTER(ButtonCheckerSimilarPictures)
KL_REGISTER(ButtonChoose)
KL_REGISTER(ButtonFindRemember)
KL_REGISTER(ButtonChooseCorrectAnswers)

namespace {
// The last woken stage of a class; a destroyed one reads as none.
template <class T>
engine::Ref<T>& LastWoken() {
  // A static inside a template gives one slot per stage class, so waking one kind of stage leaves
  // the slots of the others alone.
  static engine::Ref<T> last;
  // This initializer runs once per class, on the first call, so a single hook is added however
  // often the slot is read. The hook empties the slot on a runtime reset, so no stage is carried
  // across it.
  static const bool reset = [] {
    engine::Runtime::AddResetHook([] { last = nullptr; });
    return true;
  }();
  (void)reset;
  return last;
}
}  // namespace

// The accessors return the slot itself: Setup assigns to it, and the buttons read it with get(),
// which can give null.
engine::Ref<BoolAnswer>& BoolAnswer::CurrentBoolAnswer() { return LastWoken<BoolAnswer>(); }
engine::Ref<Proffessions>& Proffessions::Main() { return LastWoken<Proffessions>(); }
engine::Ref<ChooseSuitable>& ChooseSuitable::CurrentChooseSuitable() { return LastWoken<ChooseSuitable>(); }
engine::Ref<ChooseItemGame>& ChooseItemGame::CurrentChooseItemGame() { return LastWoken<ChooseItemGame>(); }
engine::Ref<ChooseSimilarPictures>& ChooseSimilarPictures::CurrentChooseSimilarPictures() { return LastWoken<ChooseSimilarPictures>(); }
engine::Ref<FindItemByNumber>& FindItemByNumber::CurrentMain() { return LastWoken<FindItemByNumber>(); }
engine::Ref<FindScripts>& FindScripts::CurrentFindScripts() { return LastWoken<FindScripts>(); }
engine::Ref<ChooseCorrectAnswers>& ChooseCorrectAnswers::CurrentChooseCorrectAnswers() { return LastWoken<ChooseCorrectAnswers>(); }

// ---- Yes or no.

void BoolAnswer::Setup() {
  CurrentBoolAnswer() = this;
  _sprites = ItemsSprites::SharedPool(name());
  // With an empty pool the index is 0, which is not below a size of 0, so GetAnswer takes the
  // picture for a wrong one and "no" is the right button.
  _spawnSpriteId = _sprites.empty() ? 0 : engine::Random::Range(0, static_cast<int>(_sprites.size()));
  if (_imageOnScene && !_sprites.empty()) _imageOnScene->sprite = _sprites[_spawnSpriteId];
}

bool BoolAnswer::GetAnswer(bool buttonAnswer) const {
  // The range test has to come before the indexing; && stops there when the index is not valid.
  const bool shownIsRight = _spawnSpriteId >= 0 && _spawnSpriteId < static_cast<int>(_sprites.size()) &&
                            NameOf(_sprites[_spawnSpriteId]) == NameOf(_correctSprite);
  return buttonAnswer == shownIsRight;
}

void BoolAnswer::OnButtonDown(bool answerOnButton, engine::SpriteRenderer* buttonSpriteRenderer) {
  Tint(buttonSpriteRenderer, Pressed);
  CompleteThroughGate(GetAnswer(answerOnButton));
}

void ButtonCheckerBoolAnswer::OnMouseDown() {
  // With no live stage in the slot the press is dropped.
  if (BoolAnswer* stage = BoolAnswer::CurrentBoolAnswer().get()) stage->OnButtonDown(_answerButton, _buttonSpriteRenderer.get());
}

// ---- One pick.

void SingleMarkStage::OnMouseButton(engine::SpriteRenderer* pressed) {
  const int i = IndexOf(pressed);
  // The renderer is not one of this stage's options, so the earlier mark and _selected stay as
  // they were.
  if (i < 0) return;
  MarkOnly(pressed);
  // The name is fixed at press time; Judge and ConfirmButton::Check compare it later.
  _selected = PictureName(static_cast<size_t>(i));
}

void Proffessions::Setup() {
  Main() = this;
  _spritesItems = ItemsSprites::SharedPool(name());
  PutButtonSprite(_spritesItems);
  // Has to follow PutButtonSprite, because it looks at the pictures the options already show.
  PutTheDesiredInTheRandomButton();
}

// Changes nothing if an option already shows the right name. Otherwise one random option gives up
// its picture: with A, B, C shown, D right and index 1 drawn, the options become A, D, C.
void Proffessions::PutTheDesiredInTheRandomButton() {
  const std::string correct = NameOf(_correctSprite);
  for (size_t i = 0; i < _items.size(); ++i)
    if (PictureName(i) == correct) return;
  if (_items.empty()) return;
  if (auto& item = _items[engine::Random::Range(0, static_cast<int>(_items.size()))]) item->sprite = _correctSprite;
}

void ChooseSuitable::Setup() {
  CurrentChooseSuitable() = this;
  PutButtonSprite(_spritesItems);
}

void ChooseItemGame::Setup() {
  CurrentChooseItemGame() = this;
  PutImageOnScene();
  PutButtonSprite(_spritesItems);
}

engine::Ref<engine::Sprite> ChooseItemGame::GetSelectedSprite() const {
  engine::Ref<engine::Sprite> last;
  // Runs through all the buttons, so a later green option replaces an earlier one. Buttons and
  // items are paired by index, and a button without an item is passed over.
  for (size_t i = 0; i < _buttons.size(); ++i)
    if (IsMarked(_buttons[i].get()) && i < _items.size() && _items[i]) last = _items[i]->sprite;
  return last;
}

bool ChooseItemGame::Judge() {
  // With no marked picture, _selected keeps the value it had.
  if (auto s = GetSelectedSprite()) _selected = NameOf(s);
  return _selected == NameOf(_correctSprite);
}

// ---- Every copy of a repeated picture.

void ChooseSimilarPictures::Setup() {
  CurrentChooseSimilarPictures() = this;
  PutImageOnScene();
  // The extra copies must be in the pool before the options are filled from it.
  AddNewSimilarPictureInListSpritesItems();
  PutButtonSprite(_spritesItems);
}

void ChooseSimilarPictures::AddNewSimilarPictureInListSpritesItems() {
  // Leaves before the draw, since an empty pool has no element to index.
  if (_spritesItems.empty()) {
    engine::Log::Errorf("{}: an empty pool", name());
    return;
  }
  _correctSprite = _spritesItems[engine::Random::Range(0, static_cast<int>(_spritesItems.size()))];
  // Counts from 1 because the pool already holds one copy: a value of 3 adds two more. Every call
  // appends again, so it belongs to a single Setup.
  for (int i = 1; i < _maxSimilarPictures; ++i) _spritesItems.push_back(_correctSprite);
}

void ChooseSimilarPictures::OnMouseButton(engine::SpriteRenderer* pressed) {
  // The clamp matters because a negative limit cast to unsigned would turn into a huge one.
  if (IndexOf(pressed) >= 0) CountedMark(pressed, static_cast<unsigned>(std::max(_maxSimilarPictures, 0)));
}

// Fails on the first marked option that shows another picture and needs at least one mark to pass.
// It does not count the marks.
bool ChooseSimilarPictures::Judge() {
  const std::string repeated = NameOf(_correctSprite);
  bool any = false;
  for (size_t i = 0; i < _buttons.size(); ++i) {
    if (!IsMarked(_buttons[i].get())) continue;
    if (PictureName(i) != repeated) return false;
    any = true;
  }
  return any;
}

// ---- The item at a position.

void FindItemByNumber::Setup() {
  CurrentMain() = this;
  PutButtonSprite(_spritesItems);
  // Only logs; the stage goes on, and Judge then returns false whatever is marked.
  if (_numberForSearch < 1 || _numberForSearch > static_cast<int>(_buttons.size()))
    engine::Log::Errorf("{}: position {} asked of {} options; no answer can be right", name(), _numberForSearch, _buttons.size());
}

void FindItemByNumber::OnMouseButton(engine::SpriteRenderer* pressed) {
  if (IndexOf(pressed) < 0) return;
  // Pressing the option that is already marked leaves it marked, and confirm is switched on either
  // way.
  if (IsUnmarked(pressed)) MarkOnly(pressed);
  ActivityConfirmButton(true);
}

bool FindItemByNumber::Judge() {
  // Positions count from 1 and indexes from 0, so position 3 reads _buttons[2].
  const int i = _numberForSearch - 1;
  return i >= 0 && i < static_cast<int>(_buttons.size()) && IsMarked(_buttons[i].get());
}

// ---- Remember, then find.

void Remember::Setup() {
  // An empty list leaves the items' own pictures in place. A shorter list clears the rest: two
  // sprites for three items leave the third without a picture.
  if (!itemsSprite.empty())
    for (size_t i = 0; i < _items.size(); ++i)
      if (_items[i]) _items[i]->sprite = i < itemsSprite.size() ? itemsSprite[i] : nullptr;
  AddListenerOnNextButton();
}

void Remember::AddListenerOnNextButton() {
  if (!_nextButton) {
    engine::Log::Errorf("{}: no next button", name());
    return;
  }
  // The listener holds a Ref and tests it, because the button may still be pressed after this
  // stage is destroyed.
  engine::Ref<Remember> self(this);
  _nextButton->onClick.AddListener([self] {
    if (self) self->Checker();
  });
}

void FindScripts::Setup() {
  CurrentFindScripts() = this;
  PutButtonSprite(_spritesItems);
}

void FindScripts::OnMouseButton(engine::SpriteRenderer* pressed) {
  if (IndexOf(pressed) < 0) return;
  // With a limit of one, a new pick replaces the old one. If A is green and B is pressed, A is
  // unmarked and _countGreen drops from 1 to 0, so CountedMark starts B from a free count. A press
  // on the green option itself skips this.
  if (_maxCorrectAnswers == 1 && IsUnmarked(pressed)) {
    for (auto& b : _buttons)
      if (IsMarked(b.get())) {
        Tint(b.get(), Unmarked);
        --_countGreen;
      }
  }
  CountedMark(pressed, static_cast<unsigned>(std::max(_maxCorrectAnswers, 0)));
}

bool FindScripts::Judge() {
  // With several marks asked for, the one left unmarked is the answer.
  const engine::Color judged = _maxCorrectAnswers > 1 ? Unmarked : Marked;
  // With four options and a limit of 3, three green marks leave one option, whose name is judged.
  // If several options have the judged colour, the last one counts.
  for (size_t i = 0; i < _buttons.size(); ++i)
    if (_buttons[i] && _buttons[i]->color == judged) _selected = PictureName(i);
  return _selected == NameOf(_correctSprite);
}

// ---- Every picture of a correct set.

void ChooseCorrectAnswers::Setup() {
  CurrentChooseCorrectAnswers() = this;
  PutImageOnScene();
  PutButtonSprite(_spritesItems);
}

void ChooseCorrectAnswers::OnMouseButton(engine::SpriteRenderer* pressed) {
  if (IndexOf(pressed) >= 0) CountedMark(pressed, static_cast<unsigned>(_maxCorrectPictures.size()));
}

bool ChooseCorrectAnswers::Judge() {
  // Each marked option adds one for every picture of the set with its name, and a wrong mark adds
  // nothing. For a set A, B, C with A, B, D marked the sum is 2, not 3, so the answer is wrong.
  size_t matches = 0;
  for (size_t i = 0; i < _buttons.size(); ++i) {
    if (!IsMarked(_buttons[i].get())) continue;
    for (const auto& s : _maxCorrectPictures) matches += NameOf(s) == PictureName(i);
  }
  return matches == _maxCorrectPictures.size();
}

void Proffessions::Reflect(engine::Reflector<Proffessions>& r) {
  // Proffessions does not use this sprite itself; ProffessionSpriteChange reads it.
  r.Field("_proffessionSprite", &Proffessions::_proffessionSprite);
}

void ChooseSimilarPictures::Reflect(engine::Reflector<ChooseSimilarPictures>& r) {
  // One number sets both the copies in the pool and the limit on marks.
  r.Field("_maxSimilarPictures", &ChooseSimilarPictures::_maxSimilarPictures);
}

void FindItemByNumber::Reflect(engine::Reflector<FindItemByNumber>& r) {
  r.Field("_numberForSearch", &FindItemByNumber::_numberForSearch);
}

void Remember::Reflect(engine::Reflector<Remember>& r) {
  r.Field("itemsSprite", &Remember::itemsSprite).Field("_nextButton", &Remember::_nextButton);
}

void FindScripts::Reflect(engine::Reflector<FindScripts>& r) {
  // Going from 1 to a larger value also turns Judge round, from the marked option to the unmarked
  // one.
  r.Field("_maxCorrectAnswers", &FindScripts::_maxCorrectAnswers);
}

void ChooseCorrectAnswers::Reflect(engine::Reflector<ChooseCorrectAnswers>& r) {
  r.Field("_maxCorrectPictures", &ChooseCorrectAnswers::_maxCorrectPictures);
}

void ButtonCheckerBoolAnswer::Reflect(engine::Reflector<ButtonCheckerBoolAnswer>& r) {
  r.Field("_answerButton", &ButtonCheckerBoolAnswer::_answerButton);
}

}  // namespace games::lesson::stages
