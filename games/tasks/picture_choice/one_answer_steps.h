#pragma once
// Steps shared by the one-answer picture choice games: the one-second scale in and out of a
// level, a text or a verdict image, the green and white marks of a picture, and the end
// particles.
#include "engine/async/task.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

namespace games::tasks::picture_choice {

inline const engine::Color kMarked{0, 1, 0, 1};
inline const engine::Color kUnmarked{1, 1, 1, 1};

// Shows the object and grows it to its scale in 1 s.
engine::Task<void> ScaleInOf(engine::Ref<engine::Transform> t);
// Shrinks the object away in 1 s and hides it.
engine::Task<void> ScaleOutOf(engine::Ref<engine::Transform> t);
// Fades the object's images and sprites in or out in 1 s.
engine::Task<void> FadeInOf(engine::Ref<engine::Transform> t);
engine::Task<void> FadeOutOf(engine::Ref<engine::Transform> t);

void Tint(const engine::Ref<engine::Image>& image, bool marked);

// A copy of the resource "EndPS" at (0, -5, 0), playing; none (logged) when it is missing.
engine::GameObject* SpawnEndParticles(const char* owner);
void RemoveEndParticles(engine::Ref<engine::GameObject>& particles);

// Child k of the holder, or none (logged) when the level data and the holder disagree.
engine::Transform* LevelOf(const engine::Ref<engine::Transform>& holder, int k, const char* owner);

}  // namespace games::tasks::picture_choice
