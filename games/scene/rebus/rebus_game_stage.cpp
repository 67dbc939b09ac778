/*
 * Judges one typed word as a single stage. Awake finds the text input among the stage's children,
 * and CheckStage compares its text with the answer in the current language and passes the verdict
 * to OnStageCompleted, so a wrong word ends the stage too.
 */
#include "games/scene/rebus/rebus_game_stage.h"

#include "engine/ui/input_field.h"
#include "games/scene/compare_strings/translit.h"

namespace games::scene::rebus {

KL_REGISTER(RebusSetupData)
KL_REGISTER(RebusGameStage)

void RebusGameStage::Awake() {
  textInput = GetComponentInChildren<frameworks::stages::TextInputElement>(true);
  // What the child types is shown as typed, never read as markup.
  engine::InputField* field = textInput ? textInput->GetComponent<engine::InputField>() : nullptr;
  if (field && field->textComponent) field->textComponent->supportRichText = false;
}

void RebusGameStage::CheckStage() {
  if (stageCompleted()) return;  // the first judgement stands
  // Without an input element the typed word counts as empty and is still judged.
  const std::string typed = textInput ? textInput->Text() : std::string();
  OnStageCompleted(Translit::CompareStrings(typed, core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(answer)));
}

void RebusSetupData::Reflect(engine::Reflector<RebusSetupData>& r) {
  r.Field("answer", &RebusSetupData::answer).Field("rebusText", &RebusSetupData::rebusText).Field("rebusImages", &RebusSetupData::rebusImages);
}

// Only the answer is listed, since Awake looks up textInput itself.
void RebusGameStage::Reflect(engine::Reflector<RebusGameStage>& r) { r.Field("answer", &RebusGameStage::answer); }

}  // namespace games::scene::rebus
