#pragma once
// What the single-picture colouring games share: the one right answer that ends the lesson
// (score 1, right, duration, post with the lootbox offer) and a hint shown for a moment.
#include <optional>

#include "engine/async/task.h"
#include "engine/core/curve.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace games::tasks {

// Scores the lesson right and posts it; the caller shows the final scene.
void PostFullScore();

// Scores and posts as above, then shows the final scene through the TaskParent of `part`'s
// parent (the template's root, when the game sits on one of its children).
void PostFullScoreAndEndParent(engine::GameObject* part);

// The hint activated, faded in, held for `hold` seconds, faded out and hidden again.
// Ends early, hiding nothing, when the hint is destroyed on the way.
engine::Task<void> FlashHint(engine::Ref<engine::GameObject> hint, float hold,
                             std::optional<engine::AnimationCurve> curve = {});

}  // namespace games::tasks
