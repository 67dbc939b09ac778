// A question whose answer can never be complete or right would leave Next off for good; such a
// lesson is refused when it loads, naming the question's field.
#include <set>
#include <string>

#include "engine/content/content_check.h"
#include "engine/render/sprite_renderer.h"
#include "games/question/game_constructor.h"

namespace games::question {

namespace {

// Three counts decide whether the question can be finished: the options on offer, the distinct
// right IDs, and maximumChoices, which neither of the other two may fall short of. The IDs are
// gathered in the same pass, so the right answers can be looked up among them at the end.
void CheckMultipleChoice(const multiple_choice::MultipleChoice& g, const std::string& at, engine::ContentCheck& check) {
  if (g.maximumChoices < 1) check.Fail(at + ".maximumChoices", "must be at least 1");
  std::set<int> ids;
  size_t count = 0;
  for (const auto& row : g.options)
    for (const auto& cell : row) {
      ids.insert(cell.ID);
      // Counts cells, not distinct IDs, so two options sharing an ID count twice here but only
      // once in the set.
      ++count;
    }
  if (count < static_cast<size_t>(g.maximumChoices))
    check.Fail(at + ".options", std::to_string(count) + " options, fewer than maximumChoices " +
                                    std::to_string(g.maximumChoices) + ": the answer can never be complete");
  // The set drops repeated entries: correctAnswers of 3, 3 with maximumChoices 2 leaves one
  // distinct ID, and the question is refused.
  const std::set<int> right(g.correctAnswers.begin(), g.correctAnswers.end());
  if (right.size() < static_cast<size_t>(g.maximumChoices))
    check.Fail(at + ".correctAnswers", std::to_string(right.size()) + " distinct right options, fewer than maximumChoices " +
                                           std::to_string(g.maximumChoices) + ": the answer can never be right");
  for (int id : right)
    if (!ids.count(id)) check.Fail(at + ".correctAnswers", "no option has the ID " + std::to_string(id));
}

void CheckFindPair(const find_pair::FindPair& g, const std::string& at, engine::ContentCheck& check) {
  if (g.Images1.empty()) check.Fail(at + ".Images1", "the first group has no pictures to link");
  if (g.Images2.empty()) check.Fail(at + ".Images2", "the second group has no pictures to link");
}

// The declared _lines and _columns must agree with the nested lists, and each piece must carry the
// id of the place where it is listed.
void CheckPuzzle(const puzzle::Puzzle& g, const std::string& at, engine::ContentCheck& check) {
  if (g._lines < 1) check.Fail(at + "._lines", "must be at least 1");
  if (g._columns < 1) check.Fail(at + "._columns", "must be at least 1");
  if (g.puzzleCells.size() != static_cast<size_t>(g._lines))
    check.Fail(at + ".puzzleCells", std::to_string(g.puzzleCells.size()) + " rows, but _lines is " + std::to_string(g._lines));
  for (size_t r = 0; r < g.puzzleCells.size(); ++r) {
    const auto& row = g.puzzleCells[r];
    const std::string rowAt = at + ".puzzleCells[" + std::to_string(r) + "]";
    if (row.size() != static_cast<size_t>(g._columns))
      check.Fail(rowAt, std::to_string(row.size()) + " pieces, but _columns is " + std::to_string(g._columns));
    // The neighbours are worked out from the ids, so only a grid numbered row by row can join.
    for (size_t c = 0; c < row.size(); ++c) {
      // Ids run from 0 along each row: with _columns 3, the piece at row 1, column 2 must have the
      // id 1 * 3 + 2 = 5.
      const int want = static_cast<int>(r) * g._columns + static_cast<int>(c);
      if (row[c].CellId != want)
        check.Fail(rowAt + "[" + std::to_string(c) + "].CellId",
                   "is " + std::to_string(row[c].CellId) + ", its place in the grid is " + std::to_string(want));
    }
  }
}

// Every difference needs an overlay to find, taken here as a direct child of the picture with a
// sprite renderer; renderers nested deeper are not counted. More overlays than NumberOfDifferences
// pass.
void CheckFindDifference(const find_difference::FindDifference& g, const std::string& at, engine::ContentCheck& check) {
  if (g.NumberOfDifferences < 1) check.Fail(at + ".NumberOfDifferences", "must be at least 1: nothing to find");
  const engine::GameObject* copy = g.ImageWithDifferencePref.get();
  // Without a picture there are no overlays to count, so the comparison is left out.
  if (!copy) return;
  int overlays = 0;
  for (const auto& child : copy->children())
    if (child->GetComponent<engine::SpriteRenderer>()) ++overlays;
  if (overlays < g.NumberOfDifferences)
    check.Fail(at + ".NumberOfDifferences", std::to_string(g.NumberOfDifferences) + " differences to find, but the picture has " +
                                                std::to_string(overlays));
}

// Each question is checked only by the rules of its own type, and the path grows on the way down,
// so that a misnumbered piece is reported as, say, questions[2].puzzle.puzzleCells[0][1].CellId.
void CheckLesson(const GameConstructor& lesson, engine::ContentCheck& check) {
  for (size_t i = 0; i < lesson.questions.size(); ++i) {
    const Question& q = lesson.questions[i];
    if (!q.hasAnswer) continue;  // nothing is built to answer
    const std::string at = "questions[" + std::to_string(i) + "]";
    switch (q.questionType) {
      case QuestionType::MultipleChoice: CheckMultipleChoice(q.multipleChoice, at + ".multipleChoice", check); break;
      case QuestionType::FindPair: CheckFindPair(q.findPair, at + ".findPair", check); break;
      case QuestionType::Puzzle: CheckPuzzle(q.puzzle, at + ".puzzle", check); break;
      case QuestionType::FindDifference: CheckFindDifference(q.findDifference, at + ".findDifference", check); break;
      // Other question types pass with no check here.
      default: break;
    }
  }
}

}  // namespace

KL_CONTENT_CHECK(GameConstructor, CheckLesson)

}  // namespace games::question
