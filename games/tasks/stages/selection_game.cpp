/*
 * Runs a stage where the child toggles pictures and then has the selection checked. Each element
 * keeps its own selected flag and right-answer flag, and CheckStage reads both from the elements
 * collected in Awake. SetupStage writes pictures and right-answer flags into those same elements,
 * so a setup record changes what is judged without rebuilding the list.
 */
#include "games/tasks/stages/selection_game.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "frameworks/stages/stage_elements.h"

namespace games::tasks::stages {

KL_REGISTER(SelectionElementImage)
KL_REGISTER(SelectionGameController)

void SelectionElement::Awake() { sprite = GetComponent<engine::SpriteRenderer>(); }

void SelectionElement::OnMouseDown() {
  // A press changes only the flag and the tint; nothing is judged until CheckStage.
  isSelected = !isSelected;
  if (sprite) sprite->color = isSelected ? selectedColor : defaultColor;
}

void SelectionElementImage::SetSprite(const engine::Ref<engine::Sprite>& image) {
  auto renderers = GetComponentsInChildren<engine::SpriteRenderer>(true);
  // Index 1 is used below, so both the frame and the picture renderer must exist.
  if (renderers.size() < 2) {
    engine::Log::Errorf("{}: no picture renderer below the frame", name());
    return;
  }
  renderers[1]->sprite = image;
}

void SelectionGameController::Awake() {
  selectionElements.clear();
  for (SelectionElement* e : GetComponentsInChildren<SelectionElement>(true)) selectionElements.emplace_back(e);
}

void SelectionGameController::CheckStage() {
  // Keeps a repeated check from reporting a second result.
  if (stageCompleted()) return;
  // The first right picture left unselected fails the stage. Selected wrong pictures are not
  // looked at, so selecting everything passes.
  for (auto& e : selectionElements)
    if (e && e->isRightAnswer && !e->isSelected) {
      OnStageCompleted(false);
      return;
    }
  OnStageCompleted(true);
}

std::shared_ptr<engine::Record> SelectionGameController::CreateSetupData() {
  auto data = std::make_shared<SelectionSetupData>();
  // One blank entry per element, inactive ones included, gives the record a slot for each picture.
  data->answerSprites.resize(GetComponentsInChildren<SelectionElement>(true).size());
  return data;
}

void SelectionGameController::SetupStage(const std::shared_ptr<engine::Record>& setupData) {
  auto data = std::dynamic_pointer_cast<SelectionSetupData>(setupData);
  // The cast yields null for a null record as well as for one of another type.
  if (!data) {
    engine::Log::Errorf("{}: the setup record is not a SelectionSetupData", name());
    return;
  }
  if (auto* title = GetComponentInChildren<frameworks::stages::StageTitleText>(true)) title->SetText(data->questionText);
  if (auto* image = GetComponentInChildren<frameworks::stages::StageTitleImage>(true)) image->SetSprite(data->questionSprite);
  size_t i = 0;
  for (SelectionElementImage* e : GetComponentsInChildren<SelectionElementImage>()) {
    // A short record leaves the remaining elements as they were: three entries for five elements
    // change the first three.
    if (i >= data->answerSprites.size()) break;
    e->SetSprite(data->answerSprites[i].sprite);
    e->isRightAnswer = data->answerSprites[i].rightAnswer;
    ++i;
  }
}

void SelectionSetupData::Reflect(engine::Reflector<SelectionSetupData>& r) {
  r.Field("questionText", &SelectionSetupData::questionText).Field("questionSprite", &SelectionSetupData::questionSprite);
}

void SelectionElement::Reflect(engine::Reflector<SelectionElement>& r) {
  r.Field("defaultColor", &SelectionElement::defaultColor)
      .Field("selectedColor", &SelectionElement::selectedColor)
      .Field("isRightAnswer", &SelectionElement::isRightAnswer);
}

}  // namespace games::tasks::stages
