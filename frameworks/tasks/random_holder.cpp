/*
 * Points each randomizer in the list at one object, then runs them in list order, skipping empty
 * entries; ObjectInit comes first.
 */
#include "frameworks/tasks/random_holder.h"

namespace frameworks::tasks {

void RandomHolder::ObjectInit(engine::GameObject* target) {
  for (auto& r : randoms)
    if (r) r->gameObject = target;
}

void RandomHolder::Randomize() {
  for (auto& r : randoms)
    if (r) r->Randomize();
}

void RandomHolder::Reflect(engine::Reflector<RandomHolder>& r) { r.Field("randoms", &RandomHolder::randoms); }

}  // namespace frameworks::tasks
