/*
 * Copies the template's object under this one and centres it on the local origin. AddMonthText
 * does not test _added itself, so each direct call adds another copy.
 */
#include "games/tasks/calendar/month_text_adder.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

KL_REGISTER(MonthTextAdder)

void MonthTextAdder::AddMonthText() {
  if (!tmp) {
    engine::Log::Error("MonthTextAdder: " + gameObject()->name() + " has no text template");
    return;
  }
  engine::GameObject* copy = engine::Instantiate(tmp->gameObject(), gameObject(), false);
  copy->transform()->setLocalPosition({0, 0, 0});
  // Set only after a copy is made, so a missing template leaves the next level start free to try
  // again.
  _added = true;
}

void MonthTextAdder::Reflect(engine::Reflector<MonthTextAdder>& r) {
  r.Field("tmp", &MonthTextAdder::tmp);
  r.Method("AddMonthText", &MonthTextAdder::AddMonthText);
}
