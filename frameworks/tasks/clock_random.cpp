/*
 * Finds the first component on the target object that implements IClockLevels and overwrites its
 * times through the returned reference, so the clock's own list changes without being handed back.
 */
#include "frameworks/tasks/clock_random.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace frameworks::tasks {

KL_REGISTER(ClockRandom)

void ClockRandom::Randomize() {
  IClockLevels* clock = nullptr;
  if (engine::GameObject* target = gameObject.get())
    for (const auto& c : target->components())
      if ((clock = dynamic_cast<IClockLevels*>(c.get()))) break;
  if (!clock) {
    engine::Log::Warning("ClockRandom: the target has no clock task");
    return;
  }
  for (ClockTime& t : clock->ClockLevels()) {
    t.hour = engine::Random::Range(0, 24);
    // The factor runs from 0 to 11, which gives minutes from 0 to 55.
    t.minute = 5 * engine::Random::Range(0, 12);
  }
}

void ClockTime::Reflect(engine::Reflector<ClockTime>& r) {
  r.Field("hour", &ClockTime::hour).Field("minute", &ClockTime::minute);
}

}  // namespace frameworks::tasks
