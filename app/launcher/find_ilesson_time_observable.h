#pragma once
// A diagnostic: how many lesson games with statistics hooks the scene holds, and the maximum
// score of the one when there is exactly one. Nothing in the app calls it.
#include <string>

#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::launcher {

class FindILessonTimeObservable : public engine::Behaviour {
  KL_COMPONENT(FindILessonTimeObservable, engine::Behaviour)

 public:
  // The one game's MaxScore, else -1 (also when the game cannot tell it).
  int MaxScore() const;
  // "<count> <MaxScore>" with exactly one game, else "<count> ".
  std::string LessonCountOnScene() const;

  static void Reflect(engine::Reflector<FindILessonTimeObservable>&) {}
};

}  // namespace app::launcher
