#pragma once
// What the small stages share: bounded random draws and the completion gate.
#include <vector>

#include "engine/ui/button.h"
#include "frameworks/stages/mini_game_stage.h"

namespace games::tasks::stages {

// `length` flags with `count` of them set, at uniformly drawn distinct positions. A count above
// the length (or below zero) is clamped and logged under `who`, so the draw always ends.
std::vector<int> MakeBoolMask(int count, int length, const char* who);

// The runner's current stage when it is of class S, takes input and has not completed yet.
template <class S>
S* RunningStage() {
  auto* s = dynamic_cast<S*>(frameworks::stages::MiniGameStage::Current().get());
  return s && s->startAnimationsEnded() && !s->stageCompleted() ? s : nullptr;
}

// Adds the stage's Checker to the button's click handlers; a destroyed stage is skipped.
template <class S>
void AddChecker(engine::Button* button, S* stage) {
  if (!button) return;
  engine::Ref<S> self(stage);
  button->onClick.AddListener([self] {
    if (self) self->Checker();
  });
}

inline void SetInteractable(const engine::Ref<engine::Button>& button, bool status) {
  if (button) button->setInteractable(status);
}

}  // namespace games::tasks::stages
