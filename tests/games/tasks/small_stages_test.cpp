// The dice-pip, same-objects, selection and remember-and-find stages built in code on a stepped
// host: what each example may hold, how each answer is judged, and draws that always end.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "app/widgets/small_components.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/physics/colliders_2d.h"
#include "engine/time/time.h"
#include "frameworks/tasks/level_texts.h"
#include "games/tasks/stages/dice_stages.h"
#include "games/tasks/stages/remember_random.h"
#include "games/tasks/stages/same_objects.h"
#include "games/tasks/stages/selection_game.h"
#include "games/tasks/stages/stage_support.h"

namespace tasks_test {
namespace {

using namespace games::tasks::stages;
using frameworks::stages::MiniGameButtonController;
using frameworks::utility::Grid2d;
using SpriteRef = engine::Ref<engine::Sprite>;

// Shared fixture for the stage tests. Helpers build a stage on an inactive object and fill its
// fields, Start() activates and steps it, and Drop() removes it, so one test can play many stages
// in a row. gtest constructs the fixture anew for each test, which gives each one its own host.
class SmallStages : public ::testing::Test {
 protected:
  // The time scale is set through a static call, so each test sets it rather than relying on what
  // an earlier one left.
  void SetUp() override { engine::Time::setTimeScale(1); }

  static SpriteRef Art(const std::string& n) { return engine::Resources::Load<engine::Sprite>("PictureLessons/Art/" + n); }
  static std::vector<SpriteRef> Arts(std::initializer_list<const char*> names) {
    std::vector<SpriteRef> out;
    for (const char* n : names) out.push_back(Art(n));
    return out;
  }
  // Children keep their creation order, and several helpers depend on it: a button's index, or
  // which sprite renderer comes first.
  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->SetParent(parent, false);
    return g;
  }
  template <class S>
  static S* NewStage(engine::GameObject* parent = nullptr) {
    // The object is inactive before S is added, so the caller can wire fields first and the stage
    // meets them complete when Start() activates it.
    engine::GameObject* g = engine::GameObject::Create("Stage");
    g->SetActive(false);
    if (parent) g->SetParent(parent, false);
    auto* s = g->AddComponent<S>();
    s->hasScorePoint = true;
    return s;
  }
  static engine::Button* NewButton(const std::string& name) { return engine::GameObject::Create(name)->AddComponent<engine::Button>(); }
  // A 3 x 3 pip grid, every pip off.
  static Grid2d* PipGrid(engine::GameObject* stage, const std::string& name) {
    engine::GameObject* g = Child(stage, name);
    auto* grid = g->AddComponent<Grid2d>();
    grid->lines = grid->columns = 3;
    // Every pip begins inactive, so the pips found active after Start() are those the stage
    // switched on.
    for (int i = 0; i < 9; ++i) {
      engine::GameObject* pip = Child(g, "Pip " + std::to_string(i));
      pip->AddComponent<engine::SpriteRenderer>();
      pip->SetActive(false);
      grid->Items.emplace_back(pip);
    }
    return grid;
  }
  // Adds up activeSelf as 0 or 1, giving 0 to 9 for a PipGrid. It reads each pip's own flag, so
  // the state of its parents does not matter.
  static int Pips(const Grid2d* grid) {
    int on = 0;
    for (auto& pip : grid->Items) on += pip->activeSelf();
    return on;
  }
  // Activates the stage and steps once so that its start code runs and draws the example. With
  // `ready` false it stops there, before the start animations, which is enough for reading an
  // example but leaves confirming refused. Otherwise it also runs the animations through, and the
  // stage takes input.
  void Start(frameworks::stages::MiniGameStage* s, bool ready = true) {
    s->gameObject()->SetActive(true);
    host.Step();
    if (!ready) return;
    s->BeginStartAnimation();
    s->WaitForStartAnimationsComplete().Forget();
    host.Step(2);
  }
  // The step after Destroy lets the host finish removing the stage before the next pass of a loop
  // builds another.
  void Drop(frameworks::stages::MiniGameStage* s) {
    engine::Destroy(s->gameObject());
    host.Step();
  }

  // An arithmetic stage whose sign is its first sprite renderer, with answer buttons 0 to 9.
  ArithmeticMiniGame* Arithmetic(bool add, bool sub, int max, app::widgets::LastOperandStruct* last) {
    auto* s = NewStage<ArithmeticMiniGame>();
    // The sign must be created before the grids: the pips carry sprite renderers too, and the
    // first one in the hierarchy has to be the sign's.
    Child(s->gameObject(), "Sign")->AddComponent<engine::SpriteRenderer>();
    s->operationSigns = Arts({"Greater", "Less"});  // stand-ins for plus and minus
    s->Grid1 = PipGrid(s->gameObject(), "Grid 1");
    s->Grid2 = PipGrid(s->gameObject(), "Grid 2");
    // May be null; the judging test runs the stage without shared operands.
    s->lastOperands = last;
    s->confirmButton = NewButton("Confirm");
    s->answerDigit = Child(s->gameObject(), "Answer")->AddComponent<engine::SpriteRenderer>();
    s->addition = add;
    s->subtraction = sub;
    s->maxNumber = max;
    engine::GameObject* row = Child(s->gameObject(), "Answers");
    row->AddComponent<MiniGameButtonController>();
    // Created in the order 0 to 9, so a button's child index equals its value. AnswerButton()
    // looks buttons up by that index.
    for (int v = 0; v < 10; ++v) {
      engine::GameObject* g = Child(row, "Answer " + std::to_string(v));
      g->AddComponent<engine::SpriteRenderer>();
      auto* b = g->AddComponent<ArithmeticMiniGameButton>();
      b->buttonValue = v;
      // Five number pictures serve ten buttons: 0 and 5 both get Number1, 4 and 9 both get
      // Number5.
      b->buttonValueSprite = Art("Number" + std::to_string(v % 5 + 1));
      b->buttonON = Art("Cat");
      b->buttonOFF = Art("Dog");
      b->arithmeticMiniGame = s;
    }
    return s;
  }
  // Finds the button by position under "Answers", not by buttonValue, so `v` must be 0 to 9 and
  // the row must hold nothing but the answer buttons.
  static ArithmeticMiniGameButton* AnswerButton(ArithmeticMiniGame* s, int v) {
    return s->gameObject()->FindChild("Answers")->GetChild(v)->GetComponent<ArithmeticMiniGameButton>();
  }

  // A same-objects stage whose grid holds `n` item buttons of class B.
  template <class S, class B>
  static S* SameObjects(int n, const std::vector<SpriteRef>& pictures, engine::GameObject* sample) {
    auto* s = NewStage<S>();
    // The sample moves under the stage ahead of the grid, so it comes before the items in
    // hierarchy order and Drop() destroys it with the stage.
    if (sample) sample->SetParent(s->gameObject(), false);
    engine::GameObject* g = engine::GameObject::Create("Grid");
    g->SetParent(s->gameObject(), false);
    s->grid = g->AddComponent<Grid2d>();
    s->confirmButton = engine::GameObject::Create("Confirm")->AddComponent<engine::Button>();
    for (int i = 0; i < n; ++i) {
      engine::GameObject* item = engine::GameObject::Create("Item " + std::to_string(i));
      item->SetParent(g, false);
      item->AddComponent<engine::SpriteRenderer>();
      auto* b = item->AddComponent<B>();
      // The two stage classes name their picture list and the button's back pointer differently.
      // The choice has to be made at compile time, since an ordinary if would need both branches
      // to compile for each S. The list is set inside the loop, so `n` must be at least 1 for the
      // stage to get its pictures.
      if constexpr (std::is_same_v<S, OdinakoviePredmetiMiniGame>) {
        b->odinakoviePredmetiMiniGame = s;
        s->typesOfItems = pictures;
      } else {
        b->odinakoviePredmetiSimple = s;
        s->typeOfObjects = pictures;
      }
    }
    return s;
  }

  // Rooted at the content folder of the source tree. As a base class member it is built before the
  // members of a derived fixture and destroyed after them.
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
};

// Draws 25 examples for each setting and checks three views of each against one another: the
// stored operands, the pips switched on and the correct answer.
TEST_F(SmallStages, ArithmeticExamplesStayInTheirRangesAndShowTheirOperands) {
  // The last case is the tightest: below 3 the first operand can be just 1 or 2.
  struct Case {
    bool add, sub;
    int max;
  } cases[] = {{true, false, 10}, {false, true, 10}, {true, true, 6}, {false, true, 3}};
  for (const Case& c : cases)
    for (int seed = 1; seed <= 25; ++seed) {
      SCOPED_TRACE(std::to_string(c.max) + (c.add ? " add" : "") + (c.sub ? " sub" : "") + " seed " + std::to_string(seed));
      // Seeded before the stage exists, so the draw made on start repeats for a given seed and the
      // trace message is enough to reproduce a failure.
      engine::Random::InitState(static_cast<uint64_t>(seed));
      // A new operand store for each pass, so no example is carried over from the pass before. The
      // test also reads the drawn operands from it.
      auto* last = engine::GameObject::Create("Last")->AddComponent<app::widgets::LastOperandStruct>();
      ArithmeticMiniGame* s = Arithmetic(c.add, c.sub, c.max, last);
      Start(s, false);
      const int a = last->lastOperand1, b = last->lastOperand2;
      EXPECT_EQ(Pips(s->Grid1.get()), a);
      EXPECT_EQ(Pips(s->Grid2.get()), b);
      // "Greater" is the first entry of operationSigns, the one standing in for plus, so the
      // sprite's name tells which operation was drawn.
      const bool plus = s->currentOperationSign->sprite->name() == "Greater";
      EXPECT_TRUE(plus ? c.add : c.sub) << "a type that is not allowed";
      if (plus) {
        EXPECT_GE(a, 1);
        // The first operand leaves room for a second of at least 1 while the sum stays below the
        // maximum. With a maximum of 10, a = 8 allows just b = 1, and the sum is 9.
        EXPECT_LE(a, c.max - 2);
        EXPECT_GE(b, 1);
        EXPECT_LE(b, c.max - a - 1);
        EXPECT_EQ(s->correctAnswer, a + b);
      } else {
        EXPECT_GE(a, 1);
        EXPECT_LE(a, c.max - 1);
        // Bites when a is 1, where b must be 1 as well; for a larger a it compares b with itself.
        // So 1 - 1 is the one subtraction that may give 0, because the next check keeps b below a.
        EXPECT_EQ(b, a == 1 ? 1 : b) << "1 - 1";
        if (a > 1) {
          EXPECT_LE(b, a - 1);
        }
        EXPECT_EQ(s->correctAnswer, a - b);
        EXPECT_GE(s->correctAnswer, 0);
      }
      Drop(s);
      // The store is not a child of the stage, so Drop() does not take it along.
      engine::Destroy(last->gameObject());
    }
}

// One operand store outlives the 60 stages, each built new and dropped, so it is the means by
// which a stage can know the example before its own. The pairs are compared without their sign: 1
// + 1 followed by 1 - 1 would count as a repeat.
TEST_F(SmallStages, ArithmeticStagesSharingTheLastOperandsNeverRepeatTheExampleBefore) {
  auto* last = engine::GameObject::Create("Last")->AddComponent<app::widgets::LastOperandStruct>();
  engine::Random::InitState(7);
  // Operands start at 1, so this pair matches no example and the first pass has nothing to repeat.
  std::pair<int, int> before{0, 0};
  for (int i = 0; i < 60; ++i) {
    ArithmeticMiniGame* s = Arithmetic(true, true, 4, last);  // few pairs, so repeats would be drawn often
    Start(s, false);
    const std::pair<int, int> now{last->lastOperand1, last->lastOperand2};
    EXPECT_NE(now, before) << "example " << i;
    before = now;
    Drop(s);
  }
}

// Settings that leave no choice must still end the draw with 1 + 1. A maximum of 1 or 2 is raised
// to 3, and when neither operation is allowed the expected answer of 2 can come from addition
// alone, as a subtraction below 3 gives at most 1.
TEST_F(SmallStages, ArithmeticSettingsWithOneExampleOrNoneStillMakeOne) {
  struct Case {
    int max;
    bool add, sub;
    int answer;
  } cases[] = {{3, true, false, 2}, {1, true, false, 2}, {2, false, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("max " + std::to_string(c.max));
    auto* last = engine::GameObject::Create("Last")->AddComponent<app::widgets::LastOperandStruct>();
    // The stored example equals the one example available, so the rule against repeats cannot be
    // met and the draw has to give way.
    last->lastOperand1 = last->lastOperand2 = 1;  // 1 + 1 is the only sum below 3
    engine::LogCapture log;
    ArithmeticMiniGame* s = Arithmetic(c.add, c.sub, c.max, last);
    Start(s, false);  // ends: the only example is taken again
    EXPECT_EQ(s->correctAnswer, c.answer);
    EXPECT_EQ(s->maxNumber, 3);
    EXPECT_FALSE(log.Lines().empty()) << "the data fault is logged";
    Drop(s);
  }
}

// Confirm is clicked twice in each case: once before the start animations, where it must change
// nothing, and once after them, where the answer is judged. The choice made before the animations
// must survive until then.
TEST_F(SmallStages, ArithmeticJudgesTheAnswerChosenLastOnceTheStageTakesInput) {
  struct Case {
    const char* what;
    int offset;  // from the right answer
    bool unmarkFirst;
    bool right;
  } cases[] = {{"right", 0, false, true}, {"wrong", 1, false, false}, {"chosen then unmarked", 0, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Random::InitState(3);
    ArithmeticMiniGame* s = Arithmetic(true, false, 10, nullptr);
    Start(s, false);
    engine::Button* confirm = s->confirmButton.get();
    EXPECT_FALSE(confirm->interactable()) << "off until an answer is chosen";
    // The remainder keeps the pick on an existing button: a right answer of 9 with offset 1 wraps
    // to 0.
    const int pick = (s->correctAnswer + c.offset) % 10;
    // Five places away around the ten buttons, so it differs from the pick: a pick of 7 gives 2.
    ArithmeticMiniGameButton* other = AnswerButton(s, (pick + 5) % 10);
    other->OnMouseDown();
    AnswerButton(s, pick)->OnMouseDown();
    EXPECT_EQ(other->spriteRenderer->sprite->name(), "Dog") << "the row is unmarked before the new mark";
    EXPECT_EQ(AnswerButton(s, pick)->spriteRenderer->sprite->name(), "Cat");
    EXPECT_EQ(s->answerDigit->sprite, AnswerButton(s, pick)->buttonValueSprite);
    if (c.unmarkFirst) {
      // Pressing the marked button again clears the digit shown, yet confirm stays on and the
      // value chosen last still counts, which is why this case expects a right result.
      AnswerButton(s, pick)->OnMouseDown();
      EXPECT_EQ(s->answerDigit->sprite, nullptr);
      EXPECT_TRUE(confirm->interactable());
    }
    confirm->OnPointerClick();
    EXPECT_FALSE(s->stageCompleted()) << "refused during the start animations";
    EXPECT_TRUE(confirm->interactable());
    // The second half of Start(), run by hand here so that the refused click could come first.
    s->BeginStartAnimation();
    s->WaitForStartAnimationsComplete().Forget();
    host.Step(2);
    confirm->OnPointerClick();
    EXPECT_TRUE(s->stageCompleted());
    EXPECT_EQ(s->stageResult(), c.right);
    Drop(s);
  }
}

// The stage's answer is checked against pips counted by the test: code 1 for fewer on the left, 2
// for more, 3 for equal. Even seeds then answer rightly and odd ones wrongly.
TEST_F(SmallStages, ComparisonCodesAndSignsJudgedAgainstThePips) {
  for (bool without : {false, true})
    for (int seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(std::string(without ? "never equal" : "any") + " seed " + std::to_string(seed));
      engine::Random::InitState(static_cast<uint64_t>(seed));
      auto* s = NewStage<MiniGameSravneniye>();
      s->grid1 = PipGrid(s->gameObject(), "Left");
      s->grid2 = PipGrid(s->gameObject(), "Right");
      s->withoutComparing = without;
      s->confirmButton = NewButton("Confirm");
      s->AnswerSign = Child(s->gameObject(), "Sign")->AddComponent<engine::SpriteRenderer>();
      s->questionSprite = Art("SignSlot");
      engine::GameObject* row = Child(s->gameObject(), "Signs");
      row->AddComponent<MiniGameButtonController>();
      std::vector<SravnenieButton*> signs;
      for (int code = 1; code <= 3; ++code) {
        engine::GameObject* g = Child(row, "Sign " + std::to_string(code));
        g->AddComponent<engine::SpriteRenderer>();
        auto* b = g->AddComponent<SravnenieButton>();
        b->buttonValue = code;
        // Indexed by code - 1, so the pictures must stand in code order; Number1 serves as the
        // equals sign.
        b->buttonValueSprite = Arts({"Less", "Greater", "Number1"})[static_cast<size_t>(code - 1)];
        b->sravneniyeMiniGame = s;
        signs.push_back(b);
      }
      Start(s);
      const int a = Pips(s->grid1.get()), b = Pips(s->grid2.get());
      ASSERT_GE(a, 1);
      ASSERT_GE(b, 1);
      EXPECT_EQ(s->correctAnswer, a < b ? 1 : a > b ? 2 : 3);
      if (without) {
        EXPECT_NE(a, b);
      }
      const bool right = seed % 2 == 0;
      // A wrong pick is the next code in the cycle: 1 becomes 2, 2 becomes 3 and 3 becomes 1.
      const int pick = right ? s->correctAnswer : s->correctAnswer % 3 + 1;
      // Codes start at 1 and indices at 0, so index pick % 3 is the sign after the pick: for pick
      // 3 it is index 0, code 1. It is pressed first to prove that the second press takes over
      // both the mark and the answer.
      signs[static_cast<size_t>(pick % 3)]->OnMouseDown();
      signs[static_cast<size_t>(pick - 1)]->OnMouseDown();
      EXPECT_EQ(signs[static_cast<size_t>(pick - 1)]->ButtonBox->color, engine::Color::green());
      EXPECT_EQ(signs[static_cast<size_t>(pick % 3)]->ButtonBox->color, engine::Color::white());
      EXPECT_EQ(s->AnswerSign->sprite, signs[static_cast<size_t>(pick - 1)]->buttonValueSprite);
      s->confirmButton->OnPointerClick();
      EXPECT_TRUE(s->stageCompleted());
      EXPECT_EQ(s->stageResult(), right);
      Drop(s);
    }
}

// Four ways of playing are tried on six items, with the expected count kept by the test itself.
// Marking different items as well does no harm, since just the marked items that match the sample
// are counted.
TEST_F(SmallStages, SameObjectsCountOnlyTheMarkedItemsWithTheSample) {
  const auto pictures = Arts({"Cat", "Dog", "Bunny", "Bird", "Chick"});
  enum Play { MarkSame, MarkAll, MissOne, TapTwice };
  for (Play play : {MarkSame, MarkAll, MissOne, TapTwice})
    for (int seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE("play " + std::to_string(play) + " seed " + std::to_string(seed));
      engine::Random::InitState(static_cast<uint64_t>(seed));
      engine::GameObject* sample = engine::GameObject::Create("Sample");
      sample->AddComponent<engine::SpriteRenderer>();
      auto* s = SameObjects<OdinakoviePredmetiMiniGame, OdinakoviePredmetiItemButton>(6, pictures, sample);
      Start(s);
      ASSERT_EQ(s->items.size(), 6u);
      EXPECT_TRUE(s->confirmButton->interactable()) << "usable from the start";
      // Pictures are compared by sprite name, so this name decides which items count as the same.
      const std::string shown = s->serachObject->sprite->name();
      int same = 0;
      for (auto& item : s->items) same += item->itemSpriteRenderer->sprite->name() == shown;
      EXPECT_EQ(s->serachObjectCount, same);
      int found = 0;
      bool missed = false;
      for (auto& item : s->items) {
        const bool isSame = item->itemSpriteRenderer->sprite->name() == shown;
        bool mark = play == MarkAll || isSame;
        // The assignment inside the condition's body sets `missed` and makes `mark` false, so the
        // first matching item is skipped. Later ones find `missed` already true and are marked:
        // with three matches, two are found and the result is wrong.
        if (play == MissOne && isSame && !missed) mark = !(missed = true);
        if (!mark) continue;
        item->OnMouseDown();
        EXPECT_FLOAT_EQ(item->transform()->localScale().x, SameObjectsButton::kMarkScale);
        if (play == TapTwice) {
          item->OnMouseDown();
          EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1.0f) << "back to its size";
        } else {
          // TapTwice never gets here, because its second tap takes the mark back and the expected
          // count stays 0.
          found += isSame;
        }
      }
      EXPECT_EQ(s->foundByThePlayerObjectCount, found);
      const bool right = found == same;  // no sample shown: confirming at once is right
      s->confirmButton->OnPointerClick();
      EXPECT_TRUE(s->stageCompleted());
      EXPECT_EQ(s->stageResult(), right);
      Drop(s);
    }
}

TEST_F(SmallStages, SimpleSameObjectsShowTwoToFourCopiesAmongDifferentPictures) {
  // The lower bound follows from filling the grid: the other pictures appear once each, so copies
  // must cover the rest. Six items with three pictures leave 6 - 2 = 4 copies, and a single
  // picture fills all 6. The upper bound of 4 is cut to 3 when there are just three items.
  struct Case {
    int items, pictures;
    int minSame, maxSame;
  } cases[] = {{6, 8, 2, 4}, {6, 5, 2, 4}, {6, 3, 4, 4}, {3, 8, 2, 3}, {6, 1, 6, 6}};
  const auto all = Arts({"Cat", "Dog", "Bunny", "Bird", "Chick", "Tree", "Pan", "Hammer"});
  for (const Case& c : cases)
    for (int seed = 1; seed <= 15; ++seed) {
      SCOPED_TRACE(std::to_string(c.items) + " items, " + std::to_string(c.pictures) + " pictures, seed " + std::to_string(seed));
      engine::Random::InitState(static_cast<uint64_t>(seed));
      const std::vector<SpriteRef> pictures(all.begin(), all.begin() + c.pictures);
      auto* s = SameObjects<OdinakoviePredmetiSimple, OdinakoviePredmetiButtonSimple>(c.items, pictures, nullptr);
      Start(s);
      std::map<std::string, int> shown;
      for (auto& item : s->items) ++shown[item->itemSpriteRenderer->sprite->name()];
      // Adds up the items whose picture appears more than once. If a second picture repeated too,
      // the sum would exceed the stage's own count.
      int copies = 0;
      for (auto& [name, n] : shown)
        if (n > 1) copies += n;
      EXPECT_GE(s->serachObjectCount, c.minSame);
      EXPECT_LE(s->serachObjectCount, c.maxSame);
      if (s->serachObjectCount < c.items) {
        EXPECT_EQ(copies, s->serachObjectCount) << "one picture repeats, the others differ";
      }
      // A buttonValue of 1 marks the items that belong to the repeated picture; pressing exactly
      // those must give a right result.
      for (auto& item : s->items)
        if (item->buttonValue == 1) item->OnMouseDown();
      s->confirmButton->OnPointerClick();
      EXPECT_TRUE(s->stageResult());
      Drop(s);
    }
}

// Each case selects elements by press, checks the result, then uses the same stage to test that a
// setup record can be read out, changed and applied.
TEST_F(SmallStages, SelectionIsWrongOnlyWhenARightPictureIsLeftUnselected) {
  struct Case {
    std::vector<bool> rights, selected;
    bool result;
  } cases[] = {
      {{true, false, true}, {true, false, true}, true},
      {{true, false, true}, {true, true, true}, true},  // wrong selections do not matter
      {{true, false, true}, {true, false, false}, false},
      {{false, false, false}, {false, false, false}, true},
      {{true, true, false}, {false, false, false}, false},
  };
  for (const Case& c : cases) {
    auto* s = NewStage<SelectionGameController>();
    std::vector<SelectionElementImage*> elements;
    for (size_t i = 0; i < c.rights.size(); ++i) {
      engine::GameObject* g = Child(s->gameObject(), "Picture " + std::to_string(i));
      g->AddComponent<engine::SpriteRenderer>();
      // The element has a renderer of its own and the picture sits on this child, so the picture
      // is the second renderer in the element's hierarchy. The lookup by index 1 further down
      // relies on that.
      Child(g, "Image")->AddComponent<engine::SpriteRenderer>();
      auto* e = g->AddComponent<SelectionElementImage>();
      e->isRightAnswer = c.rights[i];
      elements.push_back(e);
    }
    Start(s);
    ASSERT_EQ(s->selectionElements.size(), c.rights.size());
    for (size_t i = 0; i < elements.size(); ++i) {
      if (!c.selected[i]) continue;
      // Three presses in all: select, deselect, select again. The odd number leaves the element
      // selected for the check.
      elements[i]->OnMouseDown();
      EXPECT_EQ(elements[i]->sprite->color, SelectionElement::kSelected);
      elements[i]->OnMouseDown();
      EXPECT_EQ(elements[i]->sprite->color, engine::Color::white()) << "a second press deselects";
      elements[i]->OnMouseDown();
    }
    s->CheckStage();
    EXPECT_TRUE(s->stageCompleted());
    EXPECT_EQ(s->stageResult(), c.result);
    // An author's record fills the pictures and flags in hierarchy order.
    auto record = std::dynamic_pointer_cast<SelectionSetupData>(s->CreateSetupData());
    ASSERT_EQ(record->answerSprites.size(), c.rights.size());
    // The flag is inverted so that the assertion below can tell an applied record from one that
    // was ignored.
    record->answerSprites[0] = {Art("Cat"), !c.rights[0]};
    s->SetupStage(record);
    EXPECT_EQ(elements[0]->GetComponentsInChildren<engine::SpriteRenderer>()[1]->sprite->name(), "Cat");
    EXPECT_EQ(elements[0]->isRightAnswer, !c.rights[0]);
    Drop(s);
  }
}

// A count outside the possible range is brought into it: 7 of 4 sets 4, -1 of 3 sets none, and a
// length of 0 gives an empty mask. The mask keeps the requested length throughout.
TEST_F(SmallStages, BoolMasksHoldTheirCountAndEndWhenTheCountCannotFit) {
  struct Case {
    int count, length, set;
  } cases[] = {{3, 5, 3}, {5, 5, 5}, {0, 4, 0}, {7, 4, 4}, {2, 0, 0}, {-1, 3, 0}};
  for (const Case& c : cases)
    for (int seed = 1; seed <= 10; ++seed) {
      engine::Random::InitState(static_cast<uint64_t>(seed));
      const auto mask = MakeBoolMask(c.count, c.length, "test");
      ASSERT_EQ(mask.size(), static_cast<size_t>(c.length));
      int set = 0;
      for (int m : mask) set += m;
      EXPECT_EQ(set, c.set) << c.count << " of " << c.length;
    }
}

// Adds the two linked stages. The order matters: Build(), then PlayRemember() so the remembered
// set is drawn, then Start(find), which takes its example from that set through rememberRandom.
class RememberAndFind : public SmallStages {
 protected:
  // "Game Stages" with a RandomItemData, a remember stage with `remembered` places over five
  // pictures, and a find stage with `places` places and three answer buttons.
  void Build(int remembered, int places) {
    holder = engine::GameObject::Create("Game Stages");
    holder->AddComponent<frameworks::tasks::RandomItemData>();
    remember = NewStage<RememberRandom>(holder);
    // Overrides the true set by NewStage(), so completing this stage yields no point;
    // PlayRemember() checks for that.
    remember->hasScorePoint = false;
    remember->ItemTypes = Arts({"Cat", "Dog", "Bunny", "Bird", "Chick"});
    for (int i = 0; i < remembered; ++i) remember->Items.emplace_back(Child(remember->gameObject(), "Item")->AddComponent<engine::SpriteRenderer>());
    remember->nextButton = NewButton("Next");
    find = NewStage<ChooseItemGameRandom>(holder);
    find->rememberRandom = remember;
    find->confirmButton = NewButton("Confirm");
    for (int i = 0; i < places; ++i) find->exampleSpirteRenderers.emplace_back(Child(find->gameObject(), "Place")->AddComponent<engine::SpriteRenderer>());
    engine::GameObject* row = Child(find->gameObject(), "Answers");
    row->AddComponent<MiniGameButtonController>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* frame = Child(row, "Answer " + std::to_string(i));
      frame->AddComponent<engine::SpriteRenderer>();
      Child(frame, "Picture")->AddComponent<engine::SpriteRenderer>();
      find->answerButtons.emplace_back(frame->AddComponent<ChooseItemGameRandomButton>());
    }
  }
  // An empty place becomes an empty string, which lets the tests locate the emptied place and
  // compare whole rows at once.
  std::vector<std::string> Names(const std::vector<engine::Ref<engine::SpriteRenderer>>& rs) {
    std::vector<std::string> out;
    for (auto& r : rs) out.push_back(r->sprite ? r->sprite->name() : "");
    return out;
  }
  // The stage is switched off, not destroyed, since the find stage refers to it and the tests
  // still read its Items. A failed ASSERT here leaves just this helper, not the calling test.
  void PlayRemember() {
    Start(remember);
    remember->nextButton->OnPointerClick();
    ASSERT_TRUE(remember->stageCompleted());
    EXPECT_FALSE(remember->stageResult()) << "no point for looking";
    remember->gameObject()->SetActive(false);
  }

  // Plain pointers set by Build() and not owned here. Destroying the holder takes both stages with
  // it, so they must not be used after that until Build() runs again.
  engine::GameObject* holder = nullptr;
  RememberRandom* remember = nullptr;
  ChooseItemGameRandom* find = nullptr;
};

TEST_F(RememberAndFind, TheMissingPictureIsOnAButtonAndJudgedByName) {
  const std::vector<std::string> order{"Cat", "Dog", "Bunny", "Bird", "Chick"};
  for (int seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::Random::InitState(static_cast<uint64_t>(seed));
    Build(3, 3);
    PlayRemember();
    const auto set = Names(remember->Items);
    EXPECT_EQ(std::set<std::string>(set.begin(), set.end()).size(), 3u) << "distinct";
    for (size_t i = 1; i < set.size(); ++i)
      EXPECT_LT(std::find(order.begin(), order.end(), set[i - 1]), std::find(order.begin(), order.end(), set[i])) << "in the pictures' order";
    Start(find);
    const auto places = Names(find->exampleSpirteRenderers);
    // An ASSERT because the next lookup uses the empty place as an index. With places Cat, empty,
    // Bird the index is 1, and the second remembered picture must be the missing one.
    ASSERT_EQ(std::count(places.begin(), places.end(), ""), 1) << "one place emptied";
    const std::string missing = find->correctAnswerSprite->name();
    EXPECT_EQ(set[static_cast<size_t>(std::find(places.begin(), places.end(), "") - places.begin())], missing);
    EXPECT_FALSE(find->confirmButton->interactable());
    ChooseItemGameRandomButton* right = nullptr;
    ChooseItemGameRandomButton* wrong = nullptr;
    // Sorts the buttons by picture name into two pointers. `wrong` keeps the last button that does
    // not match, and both stay null if nothing fits.
    for (auto& b : find->answerButtons) (b->buttonValueSprite->name() == missing ? right : wrong) = b.get();
    ASSERT_NE(right, nullptr) << "the missing picture is on a button";
    // Odd seeds answer rightly and even ones wrongly, falling back to the right button if no wrong
    // one was found.
    const bool answerRight = seed % 2 == 1 || !wrong;
    ChooseItemGameRandomButton* pick = answerRight ? right : wrong;
    pick->OnMouseDown();
    EXPECT_EQ(pick->spriteRenderer->color, engine::Color::green());
    pick->OnMouseDown();  // unmarked: confirm stays on but judges nothing
    EXPECT_EQ(pick->spriteRenderer->color, engine::Color::white());
    EXPECT_TRUE(find->confirmButton->interactable());
    find->confirmButton->OnPointerClick();
    EXPECT_FALSE(find->stageCompleted());
    pick->OnMouseDown();
    find->confirmButton->OnPointerClick();
    EXPECT_TRUE(find->stageCompleted());
    EXPECT_EQ(find->stageResult(), answerRight);
    // The loop calls Build() again, which overwrites the pointers, so this round's stages are
    // removed first.
    engine::Destroy(holder);
    host.Step();
  }
}

TEST_F(RememberAndFind, PlacesOfAnotherSizeThanTheSetLeaveTheStageWithoutAnExample) {
  Build(3, 4);
  PlayRemember();
  // Opened after the remember stage has played, so it covers the messages of the find stage's
  // start.
  engine::LogCapture log;
  Start(find);
  EXPECT_TRUE(log.Contains(ChooseItemGameRandom::kSizeMismatch));
  EXPECT_EQ(find->correctAnswerSprite, nullptr);
  // Even with an answer pressed, confirming must do nothing when there is no example to judge
  // against.
  find->answerButtons[0]->OnMouseDown();
  find->confirmButton->OnPointerClick();
  EXPECT_FALSE(find->stageCompleted()) << "no confirm handler";
}

TEST_F(RememberAndFind, FewerPicturesThanPlacesAreLoggedAndTheDrawEnds) {
  Build(3, 3);
  // Cut before the start, so two pictures face three places. The first two places are filled in
  // order and the third stays blank instead of the draw searching on for another distinct picture.
  remember->ItemTypes.resize(2);
  engine::LogCapture log;
  Start(remember);
  EXPECT_EQ(Names(remember->Items), (std::vector<std::string>{"Cat", "Dog", ""}));
  EXPECT_FALSE(log.Lines().empty());
}

}  // namespace
}  // namespace tasks_test
