#pragma once
// What a question game offers the question-sequence lesson, and which game a question embeds.
#include <utility>
#include <vector>

#include "engine/async/task.h"
#include "engine/content/serialize.h"

namespace games::question {

class IAnswerCheckable {
 public:
  virtual ~IAnswerCheckable() = default;
  // Whether the player's answer to this item is right.
  virtual bool CheckAnswer() = 0;
};

class ISceneInOut {
 public:
  virtual ~ISceneInOut() = default;
  virtual engine::Task<void> SceneIn() = 0;
  virtual engine::Task<void> SceneOut() = 0;
};

class IGame : public IAnswerCheckable, public ISceneInOut {
 public:
  // The answer is committed with Next; called once, before CheckAnswer.
  virtual void ChangeStateAfterAnswer() = 0;
};

enum class QuestionType : int {
  MultipleChoice = 0,
  DragAndDrop = 1,
  InputAnswer = 2,
  Puzzle = 3,
  Paint = 4,
  FindPair = 5,
  FindDifference = 6,
  CardMatch = 7,
};

}  // namespace games::question

template <>
struct engine::EnumNames<games::question::QuestionType> {
  static const std::vector<std::pair<games::question::QuestionType, const char*>>* Get() {
    using Q = games::question::QuestionType;
    static const std::vector<std::pair<Q, const char*>> n{
        {Q::MultipleChoice, "MultipleChoice"}, {Q::DragAndDrop, "DragAndDrop"}, {Q::InputAnswer, "InputAnswer"},
        {Q::Puzzle, "Puzzle"},                 {Q::Paint, "Paint"},             {Q::FindPair, "FindPair"},
        {Q::FindDifference, "FindDifference"}, {Q::CardMatch, "CardMatch"}};
    return &n;
  }
};
