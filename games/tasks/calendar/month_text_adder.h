#pragma once
// Puts a copy of a text template (the month's name) under itself; in a task's level it does so
// when the level starts, once.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "frameworks/tasks/level_event.h"

class MonthTextAdder : public engine::Behaviour, public frameworks::tasks::ILevelEvent {
  KL_COMPONENT(MonthTextAdder, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> tmp;

  void AddMonthText();

  void OnLevelStart() override {
    if (!_added) AddMonthText();
  }
  void OnLevelEnd() override {}

  static void Reflect(engine::Reflector<MonthTextAdder>& r);

 private:
  bool _added = false;
};
