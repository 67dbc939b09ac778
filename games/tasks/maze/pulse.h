#pragma once
// The mazes' pulse: a timer bouncing between 0 and 0.4 that scales a point by (1 - timer) and
// gives it alpha 2 * timer.
namespace games::tasks::maze {

struct Pulse {
  float timer = 0.5f;
  float sign = -1;

  // Advances by `dt` and returns the new timer.
  float Step(float dt) {
    timer += sign * dt;
    if (timer < 0) sign = 1;
    if (timer > 0.4f) sign = -1;
    return timer;
  }
};

}  // namespace games::tasks::maze
