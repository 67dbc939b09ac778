/*
 * Hides the pieces and the end objects in Awake, then runs the whole reveal as one routine begun
 * in Start. Disabling the component stops it wherever it stands.
 */
#include "games/tasks/additional/hide_timer.h"

#include <string>

#include "engine/async/awaitables.h"

namespace games::tasks::additional {

KL_REGISTER(HideTimer)

namespace {
void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& list, bool shown) {
  for (const auto& g : list)
    if (g) g->SetActive(shown);
}
}  // namespace

void HideTimer::Awake() {
  ShowAll(pieces, false);
  ShowAll(enable, false);
}

void HideTimer::Count(int n) {
  if (seconds) seconds->text = std::to_string(n);
}

void HideTimer::Start() {
  StartRoutine([this]() -> engine::Task<void> {
    const int n = static_cast<int>(pieces.size());
    Count(n);
    for (int i = 0; i < n; ++i) {
      co_await engine::WaitForSeconds(1);
      // An empty entry shows nothing but still takes its second, so the count stays even.
      if (const auto& p = pieces[static_cast<size_t>(i)]) p->SetActive(true);
      // With 3 pieces the text reads 3, 2, 1, 0.
      Count(n - 1 - i);
    }
    // With 3 pieces the disable list goes at about 3.5 s and the enable list comes at about 4.5 s.
    co_await engine::WaitForSeconds(0.5);
    ShowAll(disable, false);
    co_await engine::WaitForSeconds(1);
    ShowAll(enable, true);
  });
}

void HideTimer::OnDisable() { StopAllRoutines(); }

void HideTimer::Reflect(engine::Reflector<HideTimer>& r) {
  r.Field("pieces", &HideTimer::pieces);
  r.Field("seconds", &HideTimer::seconds);
  r.Field("disable", &HideTimer::disable);
  r.Field("enable", &HideTimer::enable);
}

}  // namespace games::tasks::additional
