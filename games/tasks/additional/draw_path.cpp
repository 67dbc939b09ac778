/*
 * Copies the line's points when enabled, then lets a routine rebuild the line from the first point
 * on, sliding each new point from its predecessor to its own place. Disabling stops the routine.
 */
#include "games/tasks/additional/draw_path.h"

#include <algorithm>
#include <vector>

#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace games::tasks::additional {

KL_REGISTER(DrawPath)

void DrawPath::OnEnable() {
  if (!_line) _line = gameObject()->GetComponent<engine::LineRenderer>();
  if (!_line) return;
  // The points as they are now: re-enabled mid-draw, only the part drawn so far is kept.
  const std::vector<engine::Vector3> path = _line->positions;
  const int n = static_cast<int>(path.size());
  if (n == 0) return;
  // Each point gets an equal share of the time: 5 s for 10 points is 0.5 s each.
  const float segment = duration / static_cast<float>(n);
  StartRoutine([this, path, n, segment]() -> engine::Task<void> {
    for (int i = 0; i < n; ++i) {
      if (!_line) co_return;
      _line->setPositionCount(i + 1);
      // The first point has no predecessor, so it starts at its own place and rests there for its
      // share.
      const engine::Vector3 from = path[static_cast<size_t>(std::max(i - 1, 0))];
      const engine::Vector3 to = path[static_cast<size_t>(i)];
      _line->SetPosition(i, from);
      // With a duration of 0 this loop is skipped and the whole line appears at once.
      for (float t = 0; t < segment;) {
        co_await engine::NextFrame();
        if (!_line) co_return;
        t += static_cast<float>(engine::Time::deltaTime());
        const float k = segment > 0 ? std::min(t / segment, 1.f) : 1.f;
        _line->SetPosition(i, from + (to - from) * k);
      }
      _line->SetPosition(i, to);
    }
  });
}

// Without this, enabling again could leave two routines moving the same points.
void DrawPath::OnDisable() { StopAllRoutines(); }

void DrawPath::Reflect(engine::Reflector<DrawPath>& r) { r.Field("duration", &DrawPath::duration); }

}  // namespace games::tasks::additional
