#pragma once
// The covers' fade step: t moves 0.35 per second of scaled frame time, the image's opacity follows
// the curve and its red, green and blue stay.
#include "engine/core/curve.h"
#include "engine/ui/image.h"

namespace core::shell {

inline constexpr float kCoverFadeSpeed = 0.35f;

// The curve to evaluate: an empty authored curve (a content fault) is logged and read as linear.
const engine::AnimationCurve& UsableCurve(const engine::AnimationCurve& curve, const char* owner);
void SetOpacity(engine::Image* image, float alpha);

}  // namespace core::shell
