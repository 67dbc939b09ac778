// Question lessons that can never be answered are refused when they load, naming the file and
// the field; the same lessons made answerable load.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/context.h"
#include "engine/content/object_file.h"
#include "engine/host/headless_host.h"

namespace {

using engine::Json;

// A lesson object holding one question.
Json Lesson(const Json& question) {
  // The name and the component type come back in the error path that the test compares, so
  // changing either changes the expected prefix.
  Json lesson = {{"name", "Lesson"}};
  lesson["components"] = Json::array({{{"$type", "GameConstructor"}, {"questions", Json::array({question})}}});
  return lesson;
}

// Makes one row of options with the IDs 0 to options - 1. The right IDs are taken over unchecked,
// so a case can name a missing one, such as 5 among three options, or repeat one.
Json Choice(int options, int maximum, Json right) {
  Json rows = Json::array({Json::array()});
  for (int i = 0; i < options; ++i) rows[0].push_back({{"String", "o" + std::to_string(i)}, {"ID", i}});
  return {{"questionType", "MultipleChoice"},
          {"hasAnswer", true},
          {"multipleChoice", {{"options", rows}, {"maximumChoices", maximum}, {"correctAnswers", right}}}};
}

// The second group's IDs follow on from the first, and picture i is paired with first + i.
// Pairs(2, 3) links 0 to 2 and 1 to 3; picture 4 has no partner, and that lesson still loads.
Json Pairs(int first, int second) {
  Json a = Json::array(), b = Json::array();
  for (int i = 0; i < first; ++i) a.push_back({{"Id", i}, {"CorrectPairId", first + i}});
  for (int i = 0; i < second; ++i) b.push_back({{"Id", first + i}});
  return {{"questionType", "FindPair"}, {"hasAnswer", true}, {"findPair", {{"Images1", a}, {"Images2", b}}}};
}

// The size and the cells are given separately so that they can disagree. A piece's ID must be its
// row times the columns plus its column: the cell at [1][0] of a 2 by 2 grid needs 2.
Json Puzzle(int lines, int columns, Json ids) {
  Json rows = Json::array();
  for (const Json& row : ids) {
    Json cells = Json::array();
    for (const Json& id : row) cells.push_back({{"CellId", id}});
    rows.push_back(cells);
  }
  return {{"questionType", "Puzzle"},
          {"hasAnswer", true},
          {"puzzle", {{"_lines", lines}, {"_columns", columns}, {"puzzleCells", rows}}}};
}

// The picture stays the same and just the number asked for varies. It has five differences, so 3
// loads while 0 and 9 are refused.
Json Differences(int number) {
  return {{"questionType", "FindDifference"},
          {"hasAnswer", true},
          {"findDifference", {{"NumberOfDifferences", number}, {"ImageWithDifferencePref", "Question/Snowman Differences"}}}};
}

// An empty field marks a lesson that must load. Otherwise says is a fragment of the message, not
// its full text.
struct Case {
  const char* name;
  Json question;
  const char* field;  // empty: the lesson loads
  const char* says;
};

TEST(QuestionContentCheckTest, UnanswerableQuestionsAreRefusedWithTheFieldNamed) {
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  // One option for three choices would be refused, but with hasAnswer false the question must
  // load.
  Json unbuilt = Choice(1, 3, {0});
  unbuilt["hasAnswer"] = false;
  Json choiceAsPairs = Pairs(2, 2);
  // Four choices without any options would fail as a multiple choice question. The type here is
  // FindPair, so this data must not be checked.
  choiceAsPairs["multipleChoice"] = {{"maximumChoices", 4}};  // another game's data is not played
  // A refused case breaks the rule it is named after and keeps the others where it can. For
  // example, {0, 1, 1} has enough right entries for three choices, so the options are blamed,
  // while {1, 1} counts as one right option where two are needed.
  const Case cases[] = {
      {"two of three options", Choice(3, 2, {0, 2}), "", ""},
      {"fewer options than choices", Choice(2, 3, {0, 1, 1}), "questions[0].multipleChoice.options",
       "fewer than maximumChoices 3"},
      {"no choice at all", Choice(2, 0, Json::array()), "questions[0].multipleChoice.maximumChoices", "at least 1"},
      {"fewer right options than choices", Choice(4, 2, {1, 1}), "questions[0].multipleChoice.correctAnswers",
       "can never be right"},
      {"right option missing", Choice(3, 1, {5}), "questions[0].multipleChoice.correctAnswers", "no option has the ID 5"},
      {"question without an answer", unbuilt, "", ""},
      {"pairs", Pairs(2, 3), "", ""},
      {"pairs, another game's data", choiceAsPairs, "", ""},
      {"empty first group", Pairs(0, 2), "questions[0].findPair.Images1", "no pictures"},
      {"empty second group", Pairs(2, 0), "questions[0].findPair.Images2", "no pictures"},
      {"puzzle", Puzzle(2, 2, {{0, 1}, {2, 3}}), "", ""},
      {"puzzle pieces out of order", Puzzle(2, 2, {{0, 1}, {3, 2}}), "questions[0].puzzle.puzzleCells[1][0].CellId",
       "its place in the grid is 2"},
      {"puzzle row missing", Puzzle(3, 2, {{0, 1}, {2, 3}}), "questions[0].puzzle.puzzleCells", "2 rows, but _lines is 3"},
      {"puzzle row short", Puzzle(2, 2, {{0, 1}, {2}}), "questions[0].puzzle.puzzleCells[1]", "1 pieces, but _columns is 2"},
      {"puzzle without lines", Puzzle(0, 2, Json::array()), "questions[0].puzzle._lines", "at least 1"},
      {"differences", Differences(3), "", ""},
      {"no difference to find", Differences(0), "questions[0].findDifference.NumberOfDifferences", "nothing to find"},
      {"more differences than the picture has", Differences(9), "questions[0].findDifference.NumberOfDifferences",
       "9 differences to find, but the picture has 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json objects = Json::array({Lesson(c.question)});
    if (std::string(c.field).empty()) {
      EXPECT_NO_THROW(engine::ReadObjectTrees(objects, "lesson.scene.json"));
      continue;
    }
    try {
      engine::ReadObjectTrees(objects, "lesson.scene.json");
      // Reached only when nothing was thrown, which means a lesson that should be refused got
      // through.
      ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
      const std::string what = e.what();
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      // The closing colon pins the end of the path: puzzleCells does not pass for puzzleCells[1].
      EXPECT_EQ(what.rfind("lesson.scene.json: [0].Lesson.components[0].GameConstructor." + std::string(c.field) + ": ", 0), 0u)
          << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

}  // namespace
