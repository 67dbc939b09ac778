/*
 * Turns presses on answer buttons into marked and unmarked states, and lets a controller reset a
 * group at once. A press takes tapCount from 0 to 1, or from anything else back to 0, and calls
 * the derived class's hooks for the mark and the answer. UnMarkButtons resets mark and count but
 * does not call UnSetPlayerAnswer.
 */
#include "frameworks/stages/mini_game_button.h"

#include "engine/core/game_object.h"

namespace frameworks::stages {

KL_REGISTER(MiniGameButtonController)

void MiniGameButton::OnMouseDown() {
  if (tapCount != 0) {
    UnMarkButton();
    tapCount = 0;
    UnSetPlayerAnswer();
  } else {
    MarkButton();
    tapCount = tapCount + 1;
    SetPlayerAnswer();
  }
}

void MiniGameButtonController::Awake() {
  // A list filled in content wins over the search.
  if (!MiniGameButtons.empty()) return;
  // Active by the objects' own switches: during a copy's wake the hierarchy flags are not settled.
  engine::GameObject* root = gameObject();
  for (MiniGameButton* b : root->GetComponentsInChildren<MiniGameButton>(true)) {
    bool active = true;
    // Climbs from the button to root inclusive, so one switched-off object on the way leaves the
    // button out.
    for (engine::GameObject* g = b->gameObject(); g && active; g = g == root ? nullptr : g->parent())
      active = g->activeSelf();
    if (active) MiniGameButtons.emplace_back(b);
  }
}

void MiniGameButtonController::UnMarkButtons() {
  for (auto& b : MiniGameButtons)
    if (MiniGameButton* button = b.get()) {
      button->UnMarkButton();
      button->TapCountSet(0);
    }
}

void MiniGameButton::Reflect(engine::Reflector<MiniGameButton>& r) {
  r.Field("buttonValue", &MiniGameButton::buttonValue).Field("buttonValueSprite", &MiniGameButton::buttonValueSprite);
}

void MiniGameButtonController::Reflect(engine::Reflector<MiniGameButtonController>& r) {
  r.Field("MiniGameButtons", &MiniGameButtonController::MiniGameButtons);
}

}  // namespace frameworks::stages
