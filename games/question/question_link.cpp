/*
 * Finds which question of a lesson contains a given game by comparing memory addresses, then keeps
 * the question's index instead of its address. Each later access goes through the lesson handle
 * and checks the index against the list as it is then.
 */
#include "games/question/question_link.h"

#include "games/question/game_constructor.h"

namespace games::question {

QuestionLink QuestionLink::Of(const GameConstructor* lesson, const void* game) {
  QuestionLink link;
  if (!lesson) return link;
  const auto* at = static_cast<const unsigned char*>(game);
  for (size_t i = 0; i < lesson->questions.size(); ++i) {
    const auto* q = reinterpret_cast<const unsigned char*>(&lesson->questions[i]);
    if (at >= q && at < q + sizeof(Question)) {
      link.lesson_ = const_cast<GameConstructor*>(lesson);
      link.index_ = static_cast<int>(i);
      break;
    }
  }
  return link;
}

Question* QuestionLink::get() const {
  if (!lesson_ || index_ < 0 || index_ >= static_cast<int>(lesson_->questions.size())) return nullptr;
  return &lesson_->questions[static_cast<size_t>(index_)];
}

}  // namespace games::question
