#pragma once
// Names, from a component on one of its objects, the question a game belongs to: the lesson by
// handle and the question by its place in the lesson's list. A component that outlives its
// lesson then finds nothing instead of reading freed memory.
#include "engine/core/object.h"

namespace games::question {

class GameConstructor;
class Question;

class QuestionLink {
 public:
  QuestionLink() = default;
  // The question of `lesson` whose data holds `game` (a game embedded in it); none when no
  // question of the lesson does.
  static QuestionLink Of(const GameConstructor* lesson, const void* game);

  // The question, while its lesson lives.
  Question* get() const;
  explicit operator bool() const { return get() != nullptr; }

 private:
  engine::Ref<GameConstructor> lesson_;
  int index_ = -1;
};

}  // namespace games::question
