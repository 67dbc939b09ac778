// The one-line crossword stage, laid out from its setup record: taps fill the first empty cell,
// a tapped cell sends its letter back, and the stage completes, scored, once the line spells
// the answer.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/colliders_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_mesh_3d.h"
#include "frameworks/stages/stage_elements.h"
#include "frameworks/utility/grid_2d.h"
#include "games/scene/crossword/crossword_line_game_stage.h"
#include "tests/games/tasks/task_fixture.h"

namespace scene_test {
namespace {

using games::scene::crossword::CrosswordInputChar;
using games::scene::crossword::CrosswordLineChar;
using games::scene::crossword::CrosswordLineField;
using games::scene::crossword::CrosswordLineGameStage;
using games::scene::crossword::CrosswordSetupData;

// Builds a small stage by hand and plays it with taps. Build returns a stage ready for input,
// TapLetter picks a candidate by its letter, and the tests read the result through Line and the
// completion flags.
class CrosswordLine : public tasks_test::TaskFixture {
 protected:
  // The stage template: a clue picture, the cell row with one template cell, two candidate rows.
  CrosswordLineGameStage* Build(const std::string& answer, int answerLength, const std::string& inputChars) {
    // The root stays inactive until its field, rows and template letters exist, so the stage does
    // not wake half built.
    engine::GameObject* root = Make("Crossword Stage", nullptr, {}, false);
    auto* stage = root->AddComponent<CrosswordLineGameStage>();
    stage->hasScorePoint = true;
    Make("Clue", root, {0, 3, 0})->AddComponent<engine::SpriteRenderer>();
    root->FindChild("Clue")->AddComponent<frameworks::stages::ImageElement>();
    engine::GameObject* field = Make("Line", root, {0, 1, 0});
    auto* sr = field->AddComponent<engine::SpriteRenderer>();
    sr->drawMode = engine::SpriteDrawMode::Sliced;
    // The starting width is replaced at setup while the height stays: three cells make it 15 by 2.
    sr->setSize({1, 2});
    field->AddComponent<CrosswordLineField>();
    field->AddComponent<frameworks::utility::GridConstructor>();
    // One letter is enough here and in each row below, because setup brings the number of cells
    // and candidates to what the record asks for.
    Letter(field)->AddComponent<CrosswordLineChar>();
    for (float y : {-1.5f, -3.5f}) {
      engine::GameObject* row = Make("Row", root, {0, y, 0});
      row->AddComponent<frameworks::utility::GridConstructor>();
      Letter(row)->AddComponent<CrosswordInputChar>();
    }
    root->SetActive(true);
    // CreateSetupData returns a base pointer, so it is cast to the crossword record before the
    // fields are filled. They must be set before SetupStage reads them.
    auto data = std::dynamic_pointer_cast<CrosswordSetupData>(stage->CreateSetupData());
    data->answer = answer;
    // Zero means as many cells as the answer has letters; another number wins over the answer, so
    // "ОСА" with 4 gets four cells.
    data->answerLength = answerLength;
    data->inputChars = inputChars;
    stage->SetupStage(data);
    host.Step();
    return stage;
  }
  static engine::GameObject* Letter(engine::GameObject* parent) {
    engine::GameObject* g = Tappable("Letter", parent, {}, 2);
    Make("Label", g)->AddComponent<engine::TextMesh3D>()->text = CrosswordLineChar::EmptyValue;
    return g;
  }
  // Used letters stay in the hierarchy but are hidden, so the search takes in inactive objects and
  // then keeps the shown ones. With a repeated letter the first shown one is returned. A miss is
  // recorded as a failure and gives null, which TapLetter stops on.
  static CrosswordInputChar* Candidate(CrosswordLineGameStage* stage, const std::string& letter) {
    for (auto* c : stage->GetComponentsInChildren<CrosswordInputChar>(true))
      if (c->value == letter && c->gameObject()->activeSelf()) return c;
    ADD_FAILURE() << "no shown candidate " << letter;
    return nullptr;
  }
  void TapLetter(CrosswordLineGameStage* stage, const std::string& letter) {
    CrosswordInputChar* c = Candidate(stage, letter);
    ASSERT_NE(c, nullptr);
    Tap(c->gameObject());
  }
};

TEST_F(CrosswordLine, SetupLaysOutCellsAndCandidatesFiveApart) {
  CrosswordLineGameStage* stage = Build("КОТ", 0, "К О Т А");
  // Letters are counted, not bytes: "КОТ" takes six bytes in UTF-8 but gets three cells. Centred
  // and five apart they stand at -5, 0 and 5, and the field is 3 * 5 = 15 wide.
  ASSERT_EQ(stage->lineChars.size(), 3u) << "as many cells as the answer has letters";
  EXPECT_FLOAT_EQ(stage->lineChars[0]->transform()->position().x, -5);
  EXPECT_FLOAT_EQ(stage->lineChars[2]->transform()->position().x, 5);
  EXPECT_FLOAT_EQ(stage->GetComponentInChildren<CrosswordLineField>()->sprite->size().x, 15);
  EXPECT_FLOAT_EQ(stage->GetComponentInChildren<CrosswordLineField>()->sprite->size().y, 2);
  auto candidates = stage->GetComponentsInChildren<CrosswordInputChar>(false);
  ASSERT_EQ(candidates.size(), 4u);
  EXPECT_EQ(candidates[0]->value, "К");
  EXPECT_EQ(candidates[3]->value, "А");
  EXPECT_EQ(candidates[3]->letterLabel->text, "А");

  // The first stage still stands, so the counts below are taken from the children of `odd` alone.
  // Five candidates over two rows split into three and two.
  CrosswordLineGameStage* odd = Build("ОСА", 4, "О С А Ы Б");
  EXPECT_EQ(odd->lineChars.size(), 4u) << "the set length wins";
  EXPECT_EQ(odd->GetComponentsInChildren<CrosswordInputChar>(false).size(), 5u) << "the first row takes the odd one";
}

TEST_F(CrosswordLine, TapsFillTheFirstEmptyCellAndTheSpelledLineCompletes) {
  CrosswordLineGameStage* stage = Build("КОТ", 0, "К О Т А");
  TapLetter(stage, "К");
  TapLetter(stage, "А");
  TapLetter(stage, "Т");
  EXPECT_EQ(stage->Line(), "КАТ");
  EXPECT_FALSE(stage->stageCompleted()) << "a wrong line leaves the stage running";
  EXPECT_FALSE(Candidate(stage, "О") == nullptr);

  // The cell turns back to "_" and its letter shows again among the candidates, while К and Т keep
  // their places.
  Tap(stage->lineChars[1]->gameObject());  // the middle cell sends А back
  EXPECT_EQ(stage->Line(), "К_Т");
  EXPECT_EQ(stage->lineChars[1]->letterLabel->text, "_");
  EXPECT_TRUE(Candidate(stage, "А")->gameObject()->activeSelf());
  // CheckStage is called directly here; the taps above show that a full line is judged without it.
  stage->CheckStage();  // Check with an incomplete line does nothing
  EXPECT_FALSE(stage->stageCompleted());
  Tap(stage->lineChars[1]->gameObject());  // an empty cell does nothing
  EXPECT_EQ(stage->Line(), "К_Т");

  // The gap is in the middle, so О lands between К and Т. If letters were added at the end, the
  // line could not spell the answer.
  TapLetter(stage, "О");
  EXPECT_EQ(stage->Line(), "КОТ");
  EXPECT_TRUE(stage->stageCompleted());
  EXPECT_TRUE(stage->stageResult()) << "completed scored";
  // Had this tap still worked, К would have gone back and left "_ОТ".
  Tap(stage->lineChars[0]->gameObject());
  EXPECT_EQ(stage->Line(), "КОТ") << "a spelled line stays";
}

// The comparison ignores case, so the capitals K, O, T complete "kot".
TEST_F(CrosswordLine, CapitalsAndApostrophesCountButAnExtraCellDoesNot) {
  CrosswordLineGameStage* upper = Build("kot", 0, "K O T");
  for (const char* l : {"K", "O", "T"}) TapLetter(upper, l);
  EXPECT_TRUE(upper->stageResult());
  // The next Build puts its letters in the same places, so the old stage is removed at once to
  // keep it from standing under the coming taps.
  engine::Runtime::DestroyImmediate(upper->gameObject());

  CrosswordLineGameStage* uzbek = Build("o'q", 0, "o ` q");
  for (const char* l : {"o", "`", "q"}) TapLetter(uzbek, l);
  EXPECT_TRUE(uzbek->stageResult()) << "a grave accent stands for the apostrophe";
  engine::Runtime::DestroyImmediate(uzbek->gameObject());

  // The answer fills the first three cells and Ы the fourth. The whole line must match, so a line
  // that merely begins with the answer does not complete.
  CrosswordLineGameStage* longer = Build("КОТ", 4, "К О Т Ы");
  for (const char* l : {"К", "О", "Т", "Ы"}) TapLetter(longer, l);
  EXPECT_EQ(longer->Line(), "КОТЫ");
  EXPECT_FALSE(longer->stageCompleted());
}

}  // namespace
}  // namespace scene_test
