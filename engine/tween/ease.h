#pragma once
// Standard easing functions on t in [0, 1]; Back overshoots by 1.70158.
#include <optional>
#include <string>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

float EaseValue(Ease ease, float t);
// "OutBack" -> Ease::OutBack; nullopt for an unknown name.
std::optional<Ease> EaseFromName(const std::string& name);
const char* EaseName(Ease ease);

}  // namespace engine
