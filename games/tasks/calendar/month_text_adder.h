#pragma once
// Puts a copy of a text template (the month's name) under itself.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

class MonthTextAdder : public engine::Behaviour {
  KL_COMPONENT(MonthTextAdder, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> tmp;

  void AddMonthText();

  static void Reflect(engine::Reflector<MonthTextAdder>& r) {
    r.Field("tmp", &MonthTextAdder::tmp);
    r.Method("AddMonthText", &MonthTextAdder::AddMonthText);
  }
};
