#pragma once
// The direction of a fade or scale run.
namespace core::animation_tasks::sequence {

enum class Mode { In = 0, Out = 1 };

}  // namespace core::animation_tasks::sequence
