/*
 * Runs two stages of one memory task: the first shows random pictures, the second shows them again
 * with one blanked and asks which is missing. RememberRandom draws the set in Awake and stores it
 * on the RandomItemData above it; ChooseItemGameRandom reads it back in Start, blanks one place
 * and deals fresh random pictures to the answer buttons. One button is then overwritten with the
 * missing picture, so an answer exists. A button hands its picture to the stage, which enables
 * confirm, and Checker compares that picture with the blanked one.
 */
#include "games/tasks/stages/remember_random.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "frameworks/tasks/level_texts.h"
#include "games/tasks/stages/stage_support.h"

namespace games::tasks::stages {

KL_REGISTER(RememberRandom)
KL_REGISTER(ChooseItemGameRandom)
KL_REGISTER(ChooseItemGameRandomButton)

using frameworks::tasks::RandomItemData;

// The member hides the free function of the same name, so the call has to be fully qualified. It
// adds only the stage's name, under which a clamped count is logged.
std::vector<int> RememberRandom::MakeBoolMask(int count, int length) const {
  return games::tasks::stages::MakeBoolMask(count, length, name().c_str());
}

std::vector<engine::Ref<engine::Sprite>> RememberRandom::MakeRandomItemSet(int count) const {
  // The mask has one flag per entry of ItemTypes, so its index is also a valid picture index. With
  // five types and a count of 3, a mask of 1,0,1,1,0 gives pictures 0, 2 and 3.
  const std::vector<int> mask = MakeBoolMask(count, static_cast<int>(ItemTypes.size()));
  std::vector<engine::Ref<engine::Sprite>> set;
  for (size_t i = 0; i < mask.size(); ++i)
    if (mask[i] == 1) set.push_back(ItemTypes[i]);
  return set;
}

void RememberRandom::Awake() {
  const auto set = MakeRandomItemSet(static_cast<int>(Items.size()));
  // The set can be shorter than Items when ItemTypes is. With four types and six renderers, the
  // last two renderers are cleared and the stored set holds four pictures.
  for (size_t i = 0; i < Items.size(); ++i)
    if (Items[i]) Items[i]->sprite = i < set.size() ? set[i] : nullptr;
  if (auto* data = GetComponentInParent<RandomItemData>(true))
    data->randomItemSet = set;
  else
    engine::Log::Errorf("{}: no RandomItemData above the stage to keep the set in", name());
  AddChecker(nextButton.get(), this);
}

void RememberRandom::Checker() {
  // The stage acted on is the runner's current one, not necessarily this object; a press while it
  // is still animating in, or after it has completed, does nothing.
  if (auto* s = RunningStage<RememberRandom>()) s->OnLevelComplete();
}

void ChooseItemGameRandom::Start() {
  // The order of these steps matters. MakeExample needs non-empty, filled places, and the
  // overwrite below needs both the missing picture it records and buttons already dealt, or the
  // deal would replace the right answer. On a size mismatch the stage stops here, before confirm
  // gets its handler.
  if (!PutSpritesToExampleSpirteRenderers()) return;
  MakeExample();
  PutRandomSpritesInButtons();
  if (!answerButtons.empty()) {
    // The upper bound of Range is exclusive, so the result is a valid index; the check above keeps
    // an empty row from being indexed.
    const auto k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(answerButtons.size())));
    SetSpriteToButton(answerButtons[k].get(), correctAnswerSprite);
  }
  // Confirm stays disabled until a button reports an answer through SetPlayerAnswer.
  ActivityConfirmButton(false);
  AddChecker(confirmButton.get(), this);
}

bool ChooseItemGameRandom::PutSpritesToExampleSpirteRenderers() {
  auto* data = GetComponentInParent<RandomItemData>(true);
  // A missing RandomItemData is treated as an empty set, so both cases end in the same logged
  // error.
  const std::vector<engine::Ref<engine::Sprite>> set = data ? data->randomItemSet : std::vector<engine::Ref<engine::Sprite>>{};
  // An empty set has nothing to leave out either.
  if (exampleSpirteRenderers.size() != set.size() || set.empty()) {
    engine::Log::Error(kSizeMismatch);
    return false;
  }
  for (size_t i = 0; i < set.size(); ++i)
    if (exampleSpirteRenderers[i]) exampleSpirteRenderers[i]->sprite = set[i];
  return true;
}

void ChooseItemGameRandom::MakeExample() {
  // Relies on PutSpritesToExampleSpirteRenderers having returned true: with no places, index 0
  // would be out of range.
  const auto k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(exampleSpirteRenderers.size())));
  if (engine::SpriteRenderer* place = exampleSpirteRenderers[k].get()) {
    // The picture is saved before the place is blanked, since the renderer is the only source read
    // for it here.
    correctAnswerSprite = place->sprite;
    place->sprite = nullptr;
  }
}

void ChooseItemGameRandom::PutRandomSpritesInButtons() {
  if (!rememberRandom) {
    engine::Log::Errorf("{}: no remember stage to draw the answers from", name());
    return;
  }
  // This is a new draw over all of ItemTypes, independent of the remembered set, so buttons may
  // show pictures that were remembered, the missing one included. Buttons beyond the drawn set are
  // cleared.
  const auto set = rememberRandom->MakeRandomItemSet(static_cast<int>(answerButtons.size()));
  engine::Log::Infof("{}: {} answer pictures", name(), set.size());
  for (size_t i = 0; i < answerButtons.size(); ++i) {
    if (i < set.size() && set[i]) engine::Log::Info(set[i]->name());
    SetSpriteToButton(answerButtons[i].get(), i < set.size() ? set[i] : nullptr);
  }
}

void ChooseItemGameRandom::SetSpriteToButton(ChooseItemGameRandomButton* button, const engine::Ref<engine::Sprite>& sprite) {
  if (!button) return;
  // The value and the visible picture are set together, so the answer a button reports is the
  // picture it shows.
  button->buttonValueSprite = sprite;
  button->SetItemSprite(sprite);
}

void ChooseItemGameRandom::SetPlayerAnswer(const engine::Ref<engine::Sprite>& answerSprite) {
  playerAnswerSprite = answerSprite;
  ActivityConfirmButton(true);
}

void ChooseItemGameRandom::ActivityConfirmButton(bool status) { SetInteractable(confirmButton, status); }

void ChooseItemGameRandom::Checker() {
  // Deselecting a button stores a null answer but leaves confirm enabled, so a press without an
  // answer is dropped here instead of being judged.
  if (!playerAnswerSprite) return;
  if (auto* s = RunningStage<ChooseItemGameRandom>())
    s->OnLevelComplete(correctAnswerSprite && playerAnswerSprite->name() == correctAnswerSprite->name());
}

void ChooseItemGameRandomButton::Awake() {
  spriteRenderer = GetComponentInParent<engine::SpriteRenderer>(true);
  // The picture is expected on the first child, apart from the frame that MarkButton tints; the
  // count is checked before the child is fetched.
  engine::GameObject* first = gameObject()->childCount() > 0 ? gameObject()->GetChild(0) : nullptr;
  itemSpriteRenderer = first ? first->GetComponent<engine::SpriteRenderer>() : nullptr;
  chooseItemGameRandom = GetComponentInParent<ChooseItemGameRandom>(true);
  chooseItemGameRandomMiniGameButtonController = GetComponentInParent<frameworks::stages::MiniGameButtonController>(true);
}

void ChooseItemGameRandomButton::MarkButton() {
  // Unmarking comes first: done after the tint, it could turn this button white again.
  if (chooseItemGameRandomMiniGameButtonController) chooseItemGameRandomMiniGameButtonController->UnMarkButtons();
  if (spriteRenderer) spriteRenderer->color = engine::Color::green();
}

void ChooseItemGameRandomButton::UnMarkButton() {
  if (spriteRenderer) spriteRenderer->color = engine::Color::white();
}

void ChooseItemGameRandomButton::SetPlayerAnswer() {
  if (chooseItemGameRandom) chooseItemGameRandom->SetPlayerAnswer(buttonValueSprite);
}

void ChooseItemGameRandomButton::UnSetPlayerAnswer() {
  if (chooseItemGameRandom) chooseItemGameRandom->SetPlayerAnswer(nullptr);
}

void ChooseItemGameRandomButton::SetItemSprite(const engine::Ref<engine::Sprite>& sprite) {
  if (itemSpriteRenderer) {
    itemSpriteRenderer->sprite = sprite;
    engine::Log::Debug(name() + ": picture renderer " + itemSpriteRenderer->name());
  }
}

void RememberRandom::Reflect(engine::Reflector<RememberRandom>& r) {
  r.Field("ItemTypes", &RememberRandom::ItemTypes).Field("Items", &RememberRandom::Items).Field("nextButton", &RememberRandom::nextButton);
}

// The player's and the correct answer are not reflected, as they are filled in while the stage
// runs.
void ChooseItemGameRandom::Reflect(engine::Reflector<ChooseItemGameRandom>& r) {
  r.Field("confirmButton", &ChooseItemGameRandom::confirmButton)
      .Field("exampleSpirteRenderers", &ChooseItemGameRandom::exampleSpirteRenderers)
      .Field("answerButtons", &ChooseItemGameRandom::answerButtons)
      .Field("rememberRandom", &ChooseItemGameRandom::rememberRandom);
}

}  // namespace games::tasks::stages
