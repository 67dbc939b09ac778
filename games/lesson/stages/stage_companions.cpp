/*
 * Adds helper objects around the picture-choice stages, which they reach through the current-stage
 * references or by searching the parents. A confirm press judges the professions stage, a picture
 * is copied from the stage above, and a gap is filled with the option picked in ChooseItemGame.
 * The grid helper stands apart: on waking it creates its own items and hands them to the grid
 * below it.
 */
#include "games/lesson/stages/stage_companions.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "frameworks/stages/answer_popup.h"
#include "frameworks/stages/mini_game_stage.h"
#include "games/lesson/stages/picture_choice_stages.h"

namespace games::lesson::stages {

KL_REGISTER(ConfirmButton)
KL_REGISTER(ProffessionSpriteChange)
KL_REGISTER(QuestionChanger)
KL_REGISTER(GridController)

using frameworks::stages::MiniGameStage;

void ConfirmButton::OnMouseDown() {
  MiniGameStage* current = MiniGameStage::Current().get();
  // Presses are ignored until the stage's start animations have ended.
  if (!current || !current->startAnimationsEnded()) return;
  // If the routine cannot be started here, the same check runs detached, so an accepted press is
  // still judged.
  if (!StartRoutine([this] { return Check(); })) Check().Forget();
}

engine::Task<void> ConfirmButton::Check() {
  auto* stage = dynamic_cast<Proffessions*>(MiniGameStage::Current().get());
  Proffessions* main = Proffessions::Main().get();
  // Both must exist: the current stage receives the result, while Main() supplies the pick. A
  // current stage of another kind makes the cast null and ends the check.
  if (!stage || !main) co_return;
  // This repeats the comparison in SingleMarkStage::Judge, which is protected, so the two have to
  // change together.
  const bool right = main->_selected == PictureChoiceStage::NameOf(main->_correctSprite);
  stage->OnLevelComplete(right);
  // A stage with a score point gets the popup from the runner; showing it here too would play
  // the same popup twice at once.
  if (stage->hasScorePoint) co_return;
  co_await frameworks::stages::MiniGameAnswerPopup::ShowResultPopup(right);
}

void ProffessionSpriteChange::Awake() {
  auto* stage = GetComponentInParent<Proffessions>(true);
  auto* sr = GetComponent<engine::SpriteRenderer>();
  // A stage without a profession picture is treated like no stage at all, and the renderer keeps
  // what it had.
  if (!stage || !stage->_proffessionSprite) {
    engine::Log::Info("No Sprite");
    return;
  }
  if (sr) sr->sprite = stage->_proffessionSprite;
}

void QuestionChanger::Awake() {
  // A missing place is logged but does not stop the hook-up below; a missing confirm button does.
  if (_questionPlaceRenderer) {
    _questionPlaceRenderer->sprite = _questionSprite;
  } else {
    engine::Log::Errorf("{}: no place for the question picture", name());
  }
  if (!_confirmButton) {
    engine::Log::Errorf("{}: no confirm button", name());
    return;
  }
  engine::Ref<QuestionChanger> self(this);
  _confirmButton->onClick.AddListener([self] {
    if (self) self->OnConfirm();
  });
}

void QuestionChanger::OnConfirm() {
  ChooseItemGame* chooser = ChooseItemGame::CurrentChooseItemGame().get();
  // Takes the sprite from the green option itself, since _selected holds only a name. With no
  // stage or no mark this is null, and the place is emptied.
  _choosedSprite = chooser ? chooser->GetSelectedSprite() : nullptr;
  if (_questionPlaceRenderer) _questionPlaceRenderer->sprite = _choosedSprite;
}

void GridController::Awake() {
  _gridElements = GetComponentInChildren<frameworks::utility::Grid2d>(true);
  frameworks::utility::Grid2d* grid = _gridElements.get();
  if (!grid) {
    engine::Log::Errorf("{}: no grid below", name());
    return;
  }
  engine::Transform* t = grid->transform();
  _gridPosition = t->localPosition();
  grid->sprite = _itemsSprite;
  // The list gets its full length first because the loop below writes by index. A negative count
  // gives an empty list.
  grid->Items.assign(static_cast<size_t>(std::max(_countElements, 0)), nullptr);
  const float gx = _gridPosition.x, gz = _gridPosition.z;
  // These tests are not exclusive, and a later one overrides an earlier one. A count of 2 first
  // sets y to -0.2 and then ends at (-0.2, 0, gz); 4 to 6 keep only the first change, and 7 or
  // more stay where they were.
  if (_countElements <= 6) t->setLocalPosition({gx, -0.2f, gz});
  if (_countElements == 3) t->setLocalPosition({gx, 0, gz});
  if (_countElements == 2) t->setLocalPosition({-0.2f, 0, gz});
  if (_countElements == 1) t->setLocalPosition({0, 0, 0});
  for (int i = 0; i < _countElements; ++i) {
    engine::GameObject* item = engine::GameObject::Create("item_" + std::to_string(i));
    auto* sr = item->AddComponent<engine::SpriteRenderer>();
    sr->sortingOrder = 1;
    sr->sprite = _itemsSprite;  // the grid below may not count as shown yet while this wakes
    item->transform()->setLocalScale(_itemsScale);
    item->SetParent(grid->gameObject(), false);
    grid->Items[i] = item;
    _item = item;
  }
  // Both calls come after the loop, when Items holds the created objects instead of nulls.
  grid->SetAllSprites();
  grid->SetGrid();
}

void QuestionChanger::Reflect(engine::Reflector<QuestionChanger>& r) {
  // _choosedSprite is left out because OnConfirm sets it at run time.
  r.Field("_questionSprite", &QuestionChanger::_questionSprite)
      .Field("_questionPlaceRenderer", &QuestionChanger::_questionPlaceRenderer)
      .Field("_confirmButton", &QuestionChanger::_confirmButton);
}

void GridController::Reflect(engine::Reflector<GridController>& r) {
  // The grid, its position and the last item are left out, as Awake fills them in.
  r.Field("_countElements", &GridController::_countElements)
      .Field("_itemsSprite", &GridController::_itemsSprite)
      .Field("_itemsScale", &GridController::_itemsScale);
}

}  // namespace games::lesson::stages
