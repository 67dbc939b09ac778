/*
 * Provides the base behaviour of stages where the child picks among pictures. At wake the stage
 * finds the option pictures, runs the derived class's Setup and wires the confirm button. A
 * StageOptionButton passes its sprite renderer to the stage's OnMouseButton, where a derived class
 * can use MarkOnly or CountedMark. Confirming runs Judge and hands its result to the completion
 * gate.
 */
#include "games/lesson/stages/picture_choice_stage.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "games/lesson/distinct_draw.h"

namespace games::lesson::stages {

KL_REGISTER(ItemsSprites)

using frameworks::stages::MiniGameStage;

void PictureChoiceStage::Reflect(engine::Reflector<PictureChoiceStage>& r) {
  r.Field("_localizedDatabase", &PictureChoiceStage::_localizedDatabase)
      .Field("_localizedStringId", &PictureChoiceStage::_localizedStringId)
      .Field("_textV2", &PictureChoiceStage::_textV2)
      .Field("_confirmButton", &PictureChoiceStage::_confirmButton)
      .Field("_buttons", &PictureChoiceStage::_buttons)
      .Field("_items", &PictureChoiceStage::_items)
      .Field("_spritesItems", &PictureChoiceStage::_spritesItems)
      .Field("_correctSprite", &PictureChoiceStage::_correctSprite)
      .Field("_imageOnSceneSprite", &PictureChoiceStage::_imageOnSceneSprite)
      .Field("_imageOnScene", &PictureChoiceStage::_imageOnScene)
      .Method("Checker", &PictureChoiceStage::Checker);
}

void PictureChoiceStage::Awake() {
  _countGreen = 0;
  if (_items.empty()) {
    for (auto& b : _buttons) {
      // An option without a child still adds a null entry, so that _items[i] keeps belonging to
      // _buttons[i].
      engine::GameObject* first = b && b->gameObject()->childCount() > 0 ? b->gameObject()->GetChild(0) : nullptr;
      _items.emplace_back(first ? first->GetComponent<engine::SpriteRenderer>() : nullptr);
    }
  }
  Setup();
  // Comes after Setup, so the confirm button starts switched off whatever Setup did to it.
  AddListenerOnConfirmButton();
}

std::string PictureChoiceStage::PictureName(size_t i) const {
  return i < _items.size() && _items[i] ? NameOf(_items[i]->sprite) : std::string();
}

int PictureChoiceStage::IndexOf(const engine::SpriteRenderer* option) const {
  for (size_t i = 0; i < _buttons.size(); ++i)
    if (_buttons[i].get() == option) return static_cast<int>(i);
  return -1;
}

void PictureChoiceStage::PutButtonSprite(const std::vector<engine::Ref<engine::Sprite>>& pool) {
  // With 3 options and a draw of {4, 0, 5}, option 0 shows pool[4], option 1 pool[0] and option 2
  // pool[5].
  const auto draw = GetRandomNumbersArrayWithoutRepeat(static_cast<int>(_items.size()), 0, static_cast<int>(pool.size()), name().c_str());
  for (size_t i = 0; i < _items.size(); ++i)
    if (_items[i]) _items[i]->sprite = i < draw.size() ? pool[draw[i]] : nullptr;
}

void PictureChoiceStage::PutImageOnScene() {
  if (_imageOnSceneSprite && _imageOnScene) _imageOnScene->sprite = _imageOnSceneSprite;
}

void PictureChoiceStage::AddListenerOnConfirmButton() {
  if (!_confirmButton) return;
  ActivityConfirmButton(false);
  engine::Ref<PictureChoiceStage> self(this);
  _confirmButton->onClick.AddListener([self] {
    if (self) self->Checker();
  });
}

void PictureChoiceStage::ActivityConfirmButton(bool status) {
  if (_confirmButton) _confirmButton->setInteractable(status);
}

// Judge runs before the gate is tested, so its side effects happen even when the gate refuses.
void PictureChoiceStage::Checker() { CompleteThroughGate(Judge()); }

bool PictureChoiceStage::CompleteThroughGate(bool result) {
  MiniGameStage* current = MiniGameStage::Current().get();
  if (!current || typeid(*current) != typeid(*this) || !current->startAnimationsEnded()) return false;
  static_cast<PictureChoiceStage*>(current)->OnLevelComplete(result);
  return true;
}

void PictureChoiceStage::MarkOnly(engine::SpriteRenderer* pressed) {
  // All marks are cleared first, since the pressed option is among them and would lose its new
  // mark otherwise.
  for (auto& b : _buttons) Tint(b.get(), Unmarked);
  Tint(pressed, Marked);
  ActivityConfirmButton(true);
}

// With 2 required, pressing A and B switches confirm on, a press on C then changes nothing, and
// pressing A again drops the count to 1 and switches confirm off. The tint is the only record of a
// mark, so _countGreen must equal the number of green options; MarkOnly does not update it, so the
// two should not be mixed in one stage.
void PictureChoiceStage::CountedMark(engine::SpriteRenderer* pressed, unsigned required) {
  if (IsUnmarked(pressed) && _countGreen < required) {
    Tint(pressed, Marked);
    ++_countGreen;
  } else if (IsMarked(pressed)) {
    Tint(pressed, Unmarked);
    --_countGreen;
  }
  ActivityConfirmButton(_countGreen == required);
}

void StageOptionButton::Awake() { _buttonSpriteRenderer = GetComponent<engine::SpriteRenderer>(); }

void StageOptionButton::OnMouseDown() {
  PictureChoiceStage* stage = Stage();
  if (!stage) {
    engine::Log::Errorf("{}: no stage of its kind has woken", name());
    return;
  }
  // The renderer identifies the option: IndexOf finds it by comparing pointers with _buttons.
  stage->OnMouseButton(_buttonSpriteRenderer.get());
}

std::vector<engine::Ref<engine::Sprite>> ItemsSprites::SharedPool(const std::string& who) {
  engine::GameObject* holder = engine::GameObject::Find("Game Stages");
  auto* pool = holder ? holder->GetComponent<ItemsSprites>() : nullptr;
  if (!pool) {
    engine::Log::Errorf("{}: no ItemsSprites on the object \"Game Stages\"", who);
    return {};
  }
  // Returned by value, so a caller may change its list without touching the shared one.
  return pool->GetItems();
}

void ItemsSprites::Reflect(engine::Reflector<ItemsSprites>& r) {
  r.Field("_itemsSprites", &ItemsSprites::_itemsSprites);
}

}  // namespace games::lesson::stages
