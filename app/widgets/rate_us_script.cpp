#include "app/widgets/rate_us_script.h"

#include "core/shell/window_creator.h"
#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "world/save/saven_load.h"

namespace app::widgets {

KL_REGISTER(RateUsScript)

void RateUsScript::Start() {
  using world::save::SavenLoad;
  if (SavenLoad::HasKey(IsRate)) return;
  if (SavenLoad::GetInt(IsRate) == 1) return;
  // A routine of this component: it dies with it, so a removed prompt never opens the window.
  StartRoutine([this]() -> engine::Task<void> {
    co_await engine::WaitForSeconds(kDelaySeconds);
    RateUs();
  });
}

void RateUsScript::RateUs() {
  if (!core::shell::WindowCreator::Instance) {
    engine::Log::Error("RateUsScript: no window creator to open the rate window");
    return;
  }
  core::shell::WindowCreator::Instance->CreateWindow(NameofPanel);
}

void RateUsScript::Reflect(engine::Reflector<RateUsScript>& r) {
  r.Field("NameofPanel", &RateUsScript::NameofPanel);
  r.Method("RateUs", &RateUsScript::RateUs);
}

}  // namespace app::widgets
