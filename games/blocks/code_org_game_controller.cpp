/*
 * Runs one puzzle stage from waking to winning, together with the button that starts and resets
 * it. Awake collects the items and hides the character template; Start waits for the opening
 * animation and then spawns a playable copy. A button press goes through the current stage to that
 * copy, or resets the level with a fresh one. Picked-up items are counted until the count matches
 * the number found in Awake, which completes the stage.
 */
#include "games/blocks/code_org_game_controller.h"

#include "engine/async/awaitables.h"
#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "frameworks/stages/awaitable_animation.h"

namespace games::blocks {

KL_REGISTER(CodeOrgGameController)
KL_REGISTER(PlayActionsButton)

namespace {

template <class I>
engine::Component* AsComponent(I* i) {
  // A cast across from an interface to the component that implements it, so that a Ref can hold
  // it. Null in gives null out.
  return dynamic_cast<engine::Component*>(i);
}

}  // namespace

// The interface is recovered from the stored component on each call, so callers have to expect
// null when no character was found or it has gone.
IActionTarget* CodeOrgGameController::cachedActionTarget() const {
  return dynamic_cast<IActionTarget*>(cachedActionTarget_.get());
}

IActionTarget* CodeOrgGameController::actionTarget() const { return dynamic_cast<IActionTarget*>(actionTarget_.get()); }

void CodeOrgGameController::Awake() {
  // The first active one; the stage may still be on its way to being active while it wakes.
  startAnimation_ = nullptr;
  for (auto* a : GetComponentsInChildren<frameworks::stages::IStartAnimation>(true))
    if (engine::Component* c = AsComponent(a); c && c->gameObject()->activeSelf() && c->enabled()) {
      startAnimation_ = c;
      break;
    }
  engine::GameObject* board = gameObject()->FindChild(GameBoardName);
  gameBoard = board ? board->transform() : nullptr;
  if (!board) engine::Log::Error("Block puzzle: stage \"" + name() + "\" has no \"Game Board\"");
  pickupTargets.clear();
  // Inactive items are included, because this list also fixes how many pickups win the level.
  for (PickupTarget* p : GetComponentsInChildren<PickupTarget>(true)) pickupTargets.emplace_back(p);
  winTargetsCount = static_cast<int>(pickupTargets.size());
  cachedActionTarget_ = AsComponent(GetComponentInChildren<IActionTarget>(true));
  // The template stays hidden and is never played itself; each run uses a copy, so a restart
  // begins from an untouched character.
  if (IActionTarget* t = cachedActionTarget())
    t->SetActive(false);
  else
    engine::Log::Error("Block puzzle: stage \"" + name() + "\" has no character to run the program");
  // The button keeps its state outside the stage, so a new stage puts it back to the play picture
  // and makes it clickable again.
  if (PlayActionsButton* b = PlayActionsButton::Current().get()) b->ResetButton();
}

void CodeOrgGameController::Start() {
  StartRoutine([this]() -> engine::Task<void> {
    auto started = [this] {
      auto* a = dynamic_cast<frameworks::stages::IStartAnimation*>(startAnimation_.get());
      return a && a->AnimationCompleted();
    };
    if (!startAnimation_) {
      engine::Log::Error("Block puzzle: stage \"" + name() + "\" has no start animation; no character comes");
      co_return;
    }
    // No character exists before the animation has finished, so PlayActions does nothing until
    // then.
    co_await engine::WaitUntil(started);
    SpawnNewChar();
  });
}

void CodeOrgGameController::PlayActions() {
  if (IActionTarget* t = actionTarget()) t->PlayActions();
}

void CodeOrgGameController::SpawnNewChar() {
  if (engine::Component* old = actionTarget_.get()) engine::Destroy(old->gameObject());
  // Cleared before the early return below, so that without a template or board no reference to the
  // destroyed character remains.
  actionTarget_ = nullptr;
  engine::Component* templ = cachedActionTarget_.get();
  engine::Transform* board = gameBoard.get();
  if (!templ || !board) return;
  engine::GameObject* copy = engine::Instantiate(templ->gameObject(), board->gameObject(), false);
  // The copy sits under the board, not under the template's parent, so its position and scale are
  // taken over explicitly.
  copy->transform()->setPosition(templ->transform()->position());
  copy->transform()->setLocalScale(templ->transform()->localScale());
  IActionTarget* target = copy->GetComponent<IActionTarget>();
  actionTarget_ = AsComponent(target);
  // The template was switched off in Awake and its copy has to be switched on before it receives
  // its start cell and allowed blocks.
  copy->SetActive(true);
  if (target) target->InitNavigationData(charStartPosition, moveAllowedBlocks);
}

void CodeOrgGameController::ResetPickupTargets() {
  // Items are switched back on rather than created anew, which keeps this list and winTargetsCount
  // valid for the next attempt.
  for (auto& p : pickupTargets)
    if (p) p->gameObject()->SetActive(true);
}

void CodeOrgGameController::DestroyLines() {
  for (auto& line : drawedLines)
    if (line) engine::Destroy(line.get());
  drawedLines.clear();
}

// Puts back everything a run changes: the count, the character, the items and the drawn lines.
// Without zeroing the count, pickups from an abandoned run would add to the next one.
void CodeOrgGameController::RestartLevel() {
  pickedUpTargets = 0;
  SpawnNewChar();
  ResetPickupTargets();
  DestroyLines();
}

void CodeOrgGameController::AddDrawLine(engine::GameObject* drawedLine) {
  if (!drawedLine) return;
  // Listed even when there is no board to attach it to, so DestroyLines can still remove it.
  drawedLines.emplace_back(drawedLine);
  if (engine::Transform* board = gameBoard.get()) drawedLine->SetParent(board->gameObject(), true);
}

void CodeOrgGameController::OnTargetPickedUp() {
  ++pickedUpTargets;
  // Equality lets the win start only once per attempt: with 3 items the third pickup starts it,
  // and a further call would not start a second.
  if (pickedUpTargets != winTargetsCount) return;
  // Disabled before the delay, so a click during the wait cannot reset a level that is already
  // won.
  if (PlayActionsButton* b = PlayActionsButton::Current().get()) b->MakeInactive();
  StartRoutine([this]() -> engine::Task<void> {
    co_await engine::Delay(1000);
    OnStageCompleted(true);
  });
}

engine::Ref<PlayActionsButton>& PlayActionsButton::Current() {
  // One shared slot for the button; the last one to wake takes it, and it is null until then.
  static engine::Ref<PlayActionsButton> current;
  return current;
}

void PlayActionsButton::Awake() {
  Current() = this;
  imageComponent = GetComponent<engine::Image>();
  button = GetComponent<engine::Button>();
}

void PlayActionsButton::OnClick() {
  // The flag still holds the state before this press: false means the program is to run, true
  // means the level is to be reset.
  if (playPressed)
    StopActions();
  else
    PlayActions();
  playPressed = !playPressed;
}

void PlayActionsButton::ShowSprite(const engine::Ref<engine::Sprite>& sprite) {
  if (engine::Image* image = imageComponent.get()) image->sprite = sprite;
}

void PlayActionsButton::PlayActions() {
  ShowSprite(stopButtonSprite);
  // The cast gives null when the running stage is of another kind; then only the picture changes.
  if (auto* stage = dynamic_cast<CodeOrgGameController*>(frameworks::stages::MiniGameStage::Current().get()))
    stage->PlayActions();
}

void PlayActionsButton::StopActions() {
  ShowSprite(playButtonSprite);
  if (auto* stage = dynamic_cast<CodeOrgGameController*>(frameworks::stages::MiniGameStage::Current().get()))
    stage->RestartLevel();
}

void PlayActionsButton::ResetButton() {
  playPressed = false;
  ShowSprite(playButtonSprite);
  if (engine::Button* b = button.get()) b->setInteractable(true);
}

void PlayActionsButton::MakeInactive() {
  if (engine::Button* b = button.get()) b->setInteractable(false);
}

void CodeOrgGameController::Reflect(engine::Reflector<CodeOrgGameController>& r) {
  r.Field("moveAllowedBlocks", &CodeOrgGameController::moveAllowedBlocks)
      .Field("charStartPosition", &CodeOrgGameController::charStartPosition);
}

void PlayActionsButton::Reflect(engine::Reflector<PlayActionsButton>& r) {
  r.Field("playButtonSprite", &PlayActionsButton::playButtonSprite)
      .Field("stopButtonSprite", &PlayActionsButton::stopButtonSprite)
      .Method("OnClick", &PlayActionsButton::OnClick);
}

}  // namespace games::blocks
