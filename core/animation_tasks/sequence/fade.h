#pragma once
// Colour runs: Fade (opacity of a group of sprites and UI images) and SmoothColoring (one
// sprite's colour blended between two colours).
#include <memory>
#include <optional>

#include "core/animation_tasks/sequence/mode.h"
#include "core/animation_tasks/sequence_task.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"

namespace core::animation_tasks::sequence {

class Fade final : public ISequenceTask {
 public:
  struct Args {
    engine::Ref<engine::Component> parent;
    Mode fadeInOut = Mode::In;
    std::optional<engine::AnimationCurve> curve;  // filled with the default by the first run
  };
  Fade(engine::Ref<engine::Component> parent, Mode fadeInOut, std::optional<engine::AnimationCurve> curve = {});
  engine::Task<void> RunTask() override;
  const Args& args() const { return *args_; }

 private:
  std::shared_ptr<Args> args_;  // shared with runs in flight
};

class SmoothColoring final : public ISequenceTask {
 public:
  struct Args {
    engine::Ref<engine::SpriteRenderer> animObj;
    engine::Color fromColor;
    engine::Color toColor;
    std::optional<engine::AnimationCurve> curve;
  };
  SmoothColoring(engine::Ref<engine::SpriteRenderer> animObj, engine::Color fromColor, engine::Color toColor,
                 std::optional<engine::AnimationCurve> curve = {});
  engine::Task<void> RunTask() override;
  const Args& args() const { return *args_; }

 private:
  std::shared_ptr<Args> args_;
};

}  // namespace core::animation_tasks::sequence
