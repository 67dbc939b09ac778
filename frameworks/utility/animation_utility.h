#pragma once
// Awaitable one-shot tweens. Speed is progress per second, so a tween lasts about 1 / speed s.
// Each step first checks that its object still exists; a vanished object ends the tween quietly.
#include <optional>

#include "engine/async/task.h"
#include "engine/core/curve.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace frameworks::utility {

class AnimationUtility {
 public:
  enum class AnimationType { Fade = 0, Scale = 1 };
  using OptCurve = std::optional<engine::AnimationCurve>;

  // Per rendered frame; advances by the fixed time step on every frame.
  static engine::Task<void> ScaleIn(engine::Ref<engine::GameObject> obj, float speed = 1, OptCurve curve = {},
                                    float maxScale = 1, float initialScale = 0);
  // Per rendered frame by the frame's delta time, from full to nothing.
  static engine::Task<void> ScaleOut(engine::Ref<engine::GameObject> obj, float speed = 1, OptCurve curve = {},
                                     float initialScale = 1);
  // Per fixed step.
  static engine::Task<void> FadeIn(engine::Ref<engine::Renderer> renderer, float speed = 1, OptCurve curve = {});
  static engine::Task<void> FadeOut(engine::Ref<engine::Renderer> renderer, float speed = 1, OptCurve curve = {});
  static engine::Task<void> MoveTo(engine::Ref<engine::GameObject> obj, engine::Vector3 target, float speed = 1,
                                   OptCurve curve = {});
  static engine::Task<void> JumpTo(engine::Ref<engine::GameObject> obj, engine::Vector3 target, float jumpHeight,
                                   float speed = 1, OptCurve curve = {});
  static engine::Task<void> Rotate(engine::Ref<engine::GameObject> obj, engine::Vector3 targetRotation,
                                   float speed = 1, OptCurve curve = {});
  // Turns to the target and back again, without end, while the object exists.
  static engine::Task<void> RotateLoop(engine::Ref<engine::GameObject> obj, engine::Vector3 targetRotation,
                                       float speed = 1, OptCurve curve = {});
};

// Immediate setters for objects of mixed kinds.
class AnimReferenceUtility {
 public:
  // Sprite renderers, UI graphics and 3D texts: keeps rgb, sets alpha.
  static void ChangeTransparency(engine::Object* object, float transparency);
  // Components and game objects: local scale (scale, scale, 1).
  static void ChangeScale(engine::Object* object, float scale);
};

}  // namespace frameworks::utility
