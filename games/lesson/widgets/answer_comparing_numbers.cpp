/*
 * Asks which of two panels holds more pictures. Spawn stores the question's pictures and sets the
 * sign pictures, and Awake draws two different counts and fills the panels with copies of _item.
 * The child marks a sign button, and CheckRoutine compares it with the stored counts. On a right
 * answer the chosen sign is shown in the first sign place before success is reported.
 */
#include "games/lesson/widgets/answer_comparing_numbers.h"

#include <string>

#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace games::lesson::widgets {

KL_REGISTER(AnswerComparingNumbers)

void AnswerComparingNumbers::Spawn(const Question& question, engine::Canvas* canvas) {
  TakeText(question);
  _spritesElements = question.spritesToSpawn;
  EnableConfirm(false);
  PutButtonSprite();
  CreateCopy(canvas);
}

void AnswerComparingNumbers::PutButtonSprite() {
  if (_comparisionSigns.size() < _items.size())
    engine::Log::Errorf("{}: {} sign places but {} sign pictures", name(), _items.size(), _comparisionSigns.size());
  // The shorter list sets the limit, so places without a sign picture keep what they had.
  for (size_t i = 0; i < _items.size() && i < _comparisionSigns.size(); ++i) {
    if (!_items[i]) continue;
    _items[i]->sprite = _comparisionSigns[i];
    _items[i]->preserveAspect = true;
  }
}

void AnswerComparingNumbers::Awake() {
  // Both counts exist before any panel is filled, because FillingPanels and RightSign index them
  // without a check.
  _countPanels.assign(2, 0);
  if (_panels.size() != 2) engine::Log::Errorf("{}: {} panels, two expected", name(), _panels.size());
  // Counts start at 1, so 0 never blocks the first draw.
  int previous = 0;
  for (size_t k = 0; k < _panels.size() && k < 2; ++k) FillingPanels(previous, static_cast<int>(k), _panels[k].get());
  PictureAnswer::Awake();
}

void AnswerComparingNumbers::FillingPanels(int& previous, int k, engine::Transform* panel) {
  // Draws again until the count differs from the other panel's: after a 2, another 2 is thrown
  // away and a 1 is kept. MaxCount must be at least 2, or the second panel's loop would not end.
  int count = engine::Random::Range(1, MaxCount + 1);
  while (count == previous) count = engine::Random::Range(1, MaxCount + 1);
  engine::Ref<engine::Sprite> picture = k < static_cast<int>(_spritesElements.size()) ? _spritesElements[k] : nullptr;
  if (!picture) engine::Log::Errorf("{}: no picture to count in panel {}", name(), k);
  if (panel && _item) {
    for (int i = 0; i < count; ++i) {
      engine::GameObject* copy = engine::Instantiate(_item->gameObject(), panel->gameObject(), false);
      copy->setName(std::to_string(i));
      copy->SetActive(true);
      if (auto* image = copy->GetComponent<engine::Image>()) {
        image->sprite = picture;
        image->preserveAspect = true;
      }
    }
  }
  previous = count;
  // The count is stored even if the panel or _item is null and no copies were made.
  _countPanels[k] = count;
}

void AnswerComparingNumbers::HookButtons() {
  for (auto& b : _buttons) HookOption(b.get());
  HookConfirm();
}

void AnswerComparingNumbers::OnOptionPressed(engine::Button* option) {
  MarkOnly(_buttons, option);
  EnableConfirm(true);
}

// Gives the index of the right button: counts 2 and 1 give 0, and 1 and 2 give 1. The buttons must
// therefore stand in that order. Equal counts, such as 0 and 0 without panels, give -1, which no
// button matches.
int AnswerComparingNumbers::RightSign() const {
  if (_countPanels[0] > _countPanels[1]) return 0;
  if (_countPanels[0] < _countPanels[1]) return 1;
  return -1;
}

engine::Task<void> AnswerComparingNumbers::CheckRoutine() {
  engine::Ref<AnswerComparingNumbers> self(this);
  const int right = RightSign();
  if (right >= 0 && right < static_cast<int>(_buttons.size()) && IsMarked(_buttons[right].get())) {
    // _items[0] is the place to fill, so the sign of button 0 is _items[1]. SuccessRightOrLeft
    // reports the result itself, hence the return without another Report.
    co_await SuccessRightOrLeft(right + 1);
    co_return;
  }
  co_await AnimationSuccessOrFail(false);
  if (self) self->Report(false);
}

engine::Task<void> AnswerComparingNumbers::SuccessRightOrLeft(int itemIndex) {
  // The widget may be destroyed during any of the waits, so self is tested after each one before
  // members are used.
  engine::Ref<AnswerComparingNumbers> self(this);
  co_await engine::Delay(ShowSignDelayMs);
  if (!self) co_return;
  // If the sign cannot be copied, only the picture change is skipped; success is still played and
  // reported.
  if (!_items.empty() && _items[0] && itemIndex < static_cast<int>(_items.size()) && _items[itemIndex])
    _items[0]->sprite = _items[itemIndex]->sprite;
  co_await engine::Delay(HoldSignMs);
  if (!self) co_return;
  co_await AnimationSuccessOrFail(true);
  if (self) self->Report(true);
}

void AnswerComparingNumbers::Reflect(engine::Reflector<AnswerComparingNumbers>& r) {
  using T = AnswerComparingNumbers;
  // A value given for _countPanels does not last, because Awake resets it and draws new counts.
  r.Field("_questionText", As<T>(&PictureAnswer::_questionText))
      .Field("_spritesElements", &T::_spritesElements)
      .Field("_buttons", &T::_buttons)
      .Field("_items", &T::_items)
      .Field("_panels", &T::_panels)
      .Field("_comparisionSigns", &T::_comparisionSigns)
      .Field("_item", &T::_item)
      .Field("_confirmButton", As<T>(&PictureAnswer::_confirmButton))
      .Field("_countPanels", &T::_countPanels);
}

}  // namespace games::lesson::widgets
