#pragma once
// Making and managing tweens. Every tween made here runs from the frame's tween step (the
// LateUpdate phase) on scaled time unless SetUpdate(true); a tween whose target is destroyed
// ends quietly: killed, its waiters released, no callbacks.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine {

enum class RotateMode { Fast, FastBeyond360 };  // shortest way, or the literal angle difference

class Tweens {
 public:
  // Generic value tweens; `target` (optional) ends the tween when destroyed.
  static Tween To(std::function<float()> get, std::function<void(float)> set, float end, double duration,
                  Object* target = nullptr);
  static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, double duration,
                  Object* target = nullptr);
  static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, double duration,
                  Object* target = nullptr);
  static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, double duration,
                  Object* target = nullptr);

  // Transform tweens; the transform is the target.
  static Tween Move(Transform* t, Vector3 end, double duration);
  static Tween LocalMove(Transform* t, Vector3 end, double duration);
  static Tween Scale(Transform* t, Vector3 end, double duration);
  static Tween Scale(Transform* t, float end, double duration);
  static Tween Rotate(Transform* t, Vector3 eulerEnd, double duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform* t, Vector3 eulerEnd, double duration, RotateMode mode = RotateMode::Fast);
  static Tween RotateQuaternion(Transform* t, Quaternion end, double duration);
  static Tween LocalRotateQuaternion(Transform* t, Quaternion end, double duration);

  // Oscillations around the start that end back on it. Elasticity 0..1 scales the swing back.
  static Tween PunchPosition(Transform* t, Vector3 punch, double duration, int vibrato = 10, float elasticity = 1);
  static Tween PunchScale(Transform* t, Vector3 punch, double duration, int vibrato = 10, float elasticity = 1);
  static Tween PunchRotation(Transform* t, Vector3 punch, double duration, int vibrato = 10, float elasticity = 1);
  // Random offsets (engine::Random) fading to zero; vibrato = offsets per second.
  static Tween ShakePosition(Transform* t, double duration, Vector3 strength, int vibrato = 10);
  static Tween ShakeScale(Transform* t, double duration, Vector3 strength, int vibrato = 10);
  static Tween ShakeRotation(Transform* t, double duration, Vector3 strength, int vibrato = 10);

  // World position to `end` in numJumps hops of height jumpPower.
  static Tween Jump(Transform* t, Vector3 end, float jumpPower, int numJumps, double duration);
  // World position through the points, straight between them, at even speed.
  static Tween Path(Transform* t, std::vector<Vector3> points, double duration);

  static Sequence NewSequence();

  // Returns how many were killed.
  static int KillAll(bool complete = false);
  static int Kill(Object* target, bool complete = false);
  static size_t ActiveCount();
  // Drops every tween without callbacks (a fresh engine). Also done by itself when the clock restarts.
  static void Reset();

  // Starts driving a prepared tween (used by the factories).
  static Tween Launch(std::shared_ptr<detail::TweenState> s);
};

}  // namespace engine
