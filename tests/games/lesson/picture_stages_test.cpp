// The picture-choice, memory-pairs and drag-and-drop stages built in code on a stepped host: the
// completion gate, the marking rules, the open-card press and the drop counts of both classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "frameworks/stages/answer_popup.h"
#include "frameworks/stages/mini_game_camera.h"
#include "games/lesson/stages/drag_and_drop_main.h"
#include "games/lesson/stages/find_a_couple.h"
#include "games/lesson/stages/picture_choice_stages.h"
#include "games/lesson/stages/stage_companions.h"

namespace lesson_test {
namespace {

using namespace games::lesson::stages;

// A test makes its stage inactive with NewStage, fills in options, pictures and the right answer,
// and then calls Start. Pictures are handed out to the options by the stage, so tests look an
// option up by its picture name rather than assume its place.
class PictureStages : public ::testing::Test {
 protected:
  // The time scale is global, so a value left behind by another test could change how long the
  // waits in these tests take.
  void SetUp() override { engine::Time::setTimeScale(1); }

  static engine::Ref<engine::Sprite> Art(const std::string& n) { return engine::Resources::Load<engine::Sprite>("PictureLessons/Art/" + n); }
  static std::vector<engine::Ref<engine::Sprite>> Arts(std::initializer_list<const char*> names) {
    std::vector<engine::Ref<engine::Sprite>> out;
    for (const char* n : names) out.push_back(Art(n));
    return out;
  }
  // An inactive stage object with the stage component; Start wakes it.
  template <class S>
  static S* NewStage() {
    engine::GameObject* g = engine::GameObject::Create("Stage");
    g->SetActive(false);
    auto* s = g->AddComponent<S>();
    s->hasScorePoint = true;
    return s;
  }
  // An option sprite with its picture as the first child.
  template <class B>
  static engine::SpriteRenderer* Option(frameworks::stages::MiniGameStage* stage, const std::string& name) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->SetParent(stage->gameObject(), false);
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    g->AddComponent<engine::BoxCollider2D>();
    g->AddComponent<B>();
    engine::GameObject* p = engine::GameObject::Create("Picture");
    p->SetParent(g, false);
    p->AddComponent<engine::SpriteRenderer>();
    // This is the option's own renderer, the one whose colour shows a press. The picture's
    // renderer is reached through the child.
    return sr;
  }
  template <class B>
  static void Options(PictureChoiceStage* s, int n) {
    // The order of creation is the order in _buttons, which Press and PictureName index.
    for (int i = 0; i < n; ++i) s->_buttons.emplace_back(Option<B>(s, "Option " + std::to_string(i)));
  }
  static engine::Button* Confirm(PictureChoiceStage* s) {
    engine::GameObject* g = engine::GameObject::Create("Confirm");
    auto* b = g->AddComponent<engine::Button>();
    s->_confirmButton = b;
    return b;
  }
  // Wakes the stage; with `ready` its start animations end too.
  void Start(frameworks::stages::MiniGameStage* s, bool ready = true) {
    // With `ready` false the stage stops here, awake but still in its start animations, which is
    // the state in which it refuses to be completed.
    s->gameObject()->SetActive(true);
    if (!ready) return;
    s->BeginStartAnimation();
    // The wait is left to run by itself across frames, so the host has to be stepped before the
    // stage counts as ready.
    s->WaitForStartAnimationsComplete().Forget();
    host.Step(2);
  }
  static void Press(PictureChoiceStage* s, size_t i) {
    // Looked up by the base class, so one helper presses whichever button component the stage's
    // options carry.
    s->_buttons[i]->GetComponent<StageOptionButton>()->OnMouseDown();
  }

  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
};

// Two separate gates are checked: the confirm button is off until an option is marked, and the
// stage itself refuses completion until its start animations are over, even with the button on.
TEST_F(PictureStages, AcheckCompletesOnlyTheRunningStageOfItsClassOnceItTakesInput) {
  auto* s = NewStage<ChooseSuitable>();
  Options<ButtonMarks>(s, 3);
  s->_spritesItems = Arts({"Cat", "Dog", "Bunny"});
  s->_correctSprite = Art("Dog");
  engine::Button* confirm = Confirm(s);
  Start(s, false);
  EXPECT_FALSE(confirm->interactable()) << "off at wake";
  // The search is bounded, so a stage that failed to show the dog ends in the assertion below and
  // not in an endless loop.
  size_t dog = 0;
  while (dog < 3 && s->PictureName(dog) != "Dog") ++dog;
  ASSERT_LT(dog, 3u);
  Press(s, dog);  // option presses are taken before the start animations end
  EXPECT_TRUE(PictureChoiceStage::IsMarked(s->_buttons[dog].get()));
  confirm->OnPointerClick();
  EXPECT_FALSE(s->stageCompleted()) << "refused during the start animations";
  // The refused press uses nothing up: the button stays on and the mark stays, so the second press
  // completes the stage without marking again.
  EXPECT_TRUE(confirm->interactable());
  s->BeginStartAnimation();
  s->WaitForStartAnimationsComplete().Forget();
  host.Step(2);
  confirm->OnPointerClick();
  EXPECT_TRUE(s->stageCompleted());
  EXPECT_TRUE(s->stageResult());
}

TEST_F(PictureStages, BoolAnswerGreysThePressedButtonAndJudgesYesAgainstTheName) {
  engine::GameObject* holder = engine::GameObject::Create("Game Stages");
  // The pool holds the right picture alone, so the question always shows it and the right answer
  // is yes: the round with the yes button wins and the other loses.
  holder->AddComponent<ItemsSprites>()->_itemsSprites = Arts({"Medkit"});
  for (bool yes : {true, false}) {
    auto* s = NewStage<BoolAnswer>();
    s->gameObject()->SetParent(holder, false);
    s->_correctSprite = Art("Medkit");
    engine::SpriteRenderer* button = Option<ButtonCheckerBoolAnswer>(s, "Button");
    button->GetComponent<ButtonCheckerBoolAnswer>()->_answerButton = yes;
    Start(s);
    // There is no confirm button in this stage; pressing the answer judges it at once.
    button->GetComponent<ButtonCheckerBoolAnswer>()->OnMouseDown();
    EXPECT_EQ(button->color, BoolAnswer::Pressed);
    EXPECT_TRUE(s->stageCompleted());
    EXPECT_EQ(s->stageResult(), yes) << "the shown picture is the right one";
    engine::Destroy(s->gameObject());
    // The step carries the destruction out, so the next round's stage is the only one of its
    // class.
    host.Step();
  }
}

TEST_F(PictureStages, ProfessionsPlaceTheRightToolWhenTheDrawLeftItOut) {
  engine::GameObject* holder = engine::GameObject::Create("Game Stages");
  holder->AddComponent<ItemsSprites>()->_itemsSprites = Arts({"Pan", "Hammer", "Brush", "Medkit"});
  // Two options are filled from four pictures. An even draw leaves the medkit out in 3 of the 6
  // possible pairs, so ten seeds are tried to meet both cases.
  for (int seed = 1; seed <= 10; ++seed) {
    engine::Random::InitState(seed);
    auto* s = NewStage<Proffessions>();
    s->gameObject()->SetParent(holder, false);
    Options<ButtonChecker>(s, 2);
    s->_correctSprite = Art("Medkit");
    Start(s);
    int shown = 0;
    for (size_t i = 0; i < 2; ++i) shown += s->PictureName(i) == "Medkit";
    // Exactly one: the medkit has to be put in when the draw missed it, and must not appear twice
    // when the draw already had it.
    EXPECT_EQ(shown, 1) << "seed " << seed;
    engine::Destroy(s->gameObject());
    host.Step();
  }
}

TEST_F(PictureStages, TheSecondConfirmLeavesTheResultPopupToTheRunnerOfAScoredStage) {
  engine::GameObject* popups = engine::GameObject::Create("Answer Popup");
  // Inactive until both popups are assigned, so that the holder does not wake half filled.
  popups->SetActive(false);
  auto* holder = popups->AddComponent<frameworks::stages::MiniGameAnswerPopup>();
  for (bool right : {true, false}) {
    engine::GameObject* g = engine::GameObject::Create(right ? "Right Popup" : "Wrong Popup");
    g->SetParent(popups, false);
    g->SetActive(false);
    (right ? holder->rightAnswerPopup : holder->wrongAnswerPopup) = g->AddComponent<frameworks::stages::AnswerPopup>();
  }
  popups->SetActive(true);
  engine::GameObject* pool = engine::GameObject::Create("Game Stages");
  pool->AddComponent<ItemsSprites>()->_itemsSprites = Arts({"Medkit", "Pan"});
  // The same right answer is given in both rounds and only hasScorePoint differs, so every
  // difference in the outcome comes from that flag.
  for (bool scored : {true, false}) {
    SCOPED_TRACE(scored ? "scored" : "unscored");
    auto* s = NewStage<Proffessions>();
    s->hasScorePoint = scored;
    s->gameObject()->SetParent(pool, false);
    Options<ButtonChecker>(s, 2);
    s->_correctSprite = Art("Medkit");
    engine::GameObject* confirm = engine::GameObject::Create("Confirm");
    confirm->SetParent(s->gameObject(), false);
    auto* second = confirm->AddComponent<ConfirmButton>();
    Start(s);
    for (size_t i = 0; i < 2; ++i)
      if (s->PictureName(i) == "Medkit") Press(s, i);
    // Capturing starts after the stage is ready, so the log holds what the press brought about and
    // nothing from the setup.
    engine::LogCapture log;
    second->OnMouseDown();
    host.Step(2);
    EXPECT_TRUE(s->stageCompleted());
    // The right picture is marked both times, yet the result is true only for the stage with a
    // score point.
    EXPECT_EQ(s->stageResult(), scored);
    // The bare popup here says so whenever it is shown.
    EXPECT_EQ(log.ContainsSubstring("\"Right Popup\" has no remark"), !scored) << "the stage shows the popup only when the runner will not";
    host.StepSeconds(3);
    engine::Destroy(s->gameObject());
    host.Step();
  }
}

TEST_F(PictureStages, APoolSmallerThanTheOptionsLeavesTheLastEmptyInsteadOfHanging) {
  auto* s = NewStage<FindScripts>();
  Options<ButtonFindRemember>(s, 3);
  // Two pictures for three options: two options get one each and the third keeps an empty picture
  // name. The shortage is reported in the log.
  s->_spritesItems = Arts({"Cat", "Dog"});
  engine::LogCapture log;
  Start(s);
  EXPECT_TRUE(log.ContainsSubstring("3 different values asked of a range of 2"));
  int empty = 0;
  for (size_t i = 0; i < 3; ++i) empty += s->PictureName(i).empty();
  EXPECT_EQ(empty, 1);
}

// One row for the marking rules. `presses` lists option indexes in the order they are pressed, and
// `marked` has one entry per option for the state after the last press.
struct MarkCase {
  const char* what;
  int required;        // FindScripts marks asked for
  std::vector<int> presses;
  std::vector<bool> marked;
  // In every row this is true exactly when the number of marks left equals `required`.
  bool confirmOn;
};

TEST_F(PictureStages, FindScriptsMarkingMovesWithOneAndCountsWithSeveral) {
  const MarkCase cases[] = {
      {"one mark moves", 1, {0, 2}, {false, false, true, false}, true},
      {"the same pressed twice unmarks", 1, {1, 1}, {false, false, false, false}, false},
      {"a mark beyond the count is refused", 2, {0, 1, 2}, {true, true, false, false}, true},
      {"unmarking switches confirm off", 2, {0, 1, 0}, {false, true, false, false}, false},
  };
  // With one mark asked for, pressing 0 and then 2 moves the mark to 2. With two asked for, 0 and
  // 1 fill the count and the press on 2 changes nothing until one of them is unmarked.
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto* s = NewStage<FindScripts>();
    Options<ButtonFindRemember>(s, 4);
    s->_spritesItems = Arts({"Cat", "Dog", "Bunny", "Chick"});
    s->_maxCorrectAnswers = c.required;
    engine::Button* confirm = Confirm(s);
    // The pictures may land in any order, as these rows look at positions and marks alone.
    Start(s);
    for (int p : c.presses) Press(s, p);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(PictureChoiceStage::IsMarked(s->_buttons[i].get()), c.marked[i]) << i;
    EXPECT_EQ(confirm->interactable(), c.confirmOn);
    engine::Destroy(s->gameObject());
    host.Step();
  }
}

TEST_F(PictureStages, ASeveralMarkFindJudgesTheOptionLeftUnmarked) {
  auto* s = NewStage<FindScripts>();
  Options<ButtonFindRemember>(s, 3);
  s->_spritesItems = Arts({"Cat", "Dog", "Bunny"});
  // Two marks on three options leave exactly one unmarked, and that one is the answer: marking the
  // cat and the bunny picks the dog.
  s->_maxCorrectAnswers = 2;
  s->_correctSprite = Art("Dog");
  engine::Button* confirm = Confirm(s);
  Start(s);
  for (size_t i = 0; i < 3; ++i)
    if (s->PictureName(i) != "Dog") Press(s, i);
  confirm->OnPointerClick();
  EXPECT_TRUE(s->stageResult());
}

TEST_F(PictureStages, ACorrectSetHoldingAPictureTwiceCountsItsOptionTwice) {
  auto* s = NewStage<ChooseCorrectAnswers>();
  Options<ButtonChooseCorrectAnswers>(s, 3);
  s->_spritesItems = Arts({"Cat", "Dog", "Bunny"});
  // The set has two entries but a single picture, so the one cat option matches both entries and
  // brings the count to two by itself.
  s->_maxCorrectPictures = Arts({"Cat", "Cat"});
  engine::Button* confirm = Confirm(s);
  Start(s);
  size_t cat = 0;
  while (cat < 3 && s->PictureName(cat) != "Cat") ++cat;
  ASSERT_LT(cat, 3u);
  Press(s, cat);
  // The modulo wraps round to option 0 when the cat is the last one. Whichever option this is, it
  // shows a picture outside the set and adds nothing to the count.
  Press(s, (cat + 1) % 3);
  EXPECT_TRUE(confirm->interactable()) << "two marks for a set of two";
  confirm->OnPointerClick();
  EXPECT_TRUE(s->stageResult()) << "the cat alone makes up the set of two";
}

TEST_F(PictureStages, FindItemByNumberKeepsAMarkPressedTwiceAndJudgesThePosition) {
  auto* s = NewStage<FindItemByNumber>();
  Options<ButtonChoose>(s, 4);
  s->_spritesItems = Arts({"Cat", "Dog", "Bunny", "Chick"});
  // The number counts from one, so 3 means the option at index 2. No right picture is set, since
  // the position alone decides.
  s->_numberForSearch = 3;
  engine::Button* confirm = Confirm(s);
  Start(s);
  Press(s, 2);
  // A second press keeps the mark here, unlike in the single-mark case of FindScripts, where it
  // takes the mark off.
  Press(s, 2);
  EXPECT_TRUE(PictureChoiceStage::IsMarked(s->_buttons[2].get()));
  confirm->OnPointerClick();
  EXPECT_TRUE(s->stageResult());
}

TEST_F(PictureStages, TheRowsGapShowsTheChosenPictureOnConfirm) {
  auto* s = NewStage<ChooseItemGame>();
  Options<СhooseItemButtonScript>(s, 3);
  s->_spritesItems = Arts({"Cherry", "Lemon", "Orange"});
  s->_correctSprite = Art("Lemon");
  engine::Button* confirm = Confirm(s);
  engine::GameObject* gap = engine::GameObject::Create("Gap");
  auto* slot = gap->AddComponent<engine::SpriteRenderer>();
  // The gap is switched off while the changer gets its fields, because waking is what puts the
  // question sprite into the slot.
  gap->SetActive(false);
  auto* changer = gap->AddComponent<QuestionChanger>();
  changer->_questionSprite = Art("SignSlot");
  changer->_questionPlaceRenderer = slot;
  // The changer shares the stage's confirm button, so the one click below both judges the answer
  // and fills the gap.
  changer->_confirmButton = confirm;
  gap->SetActive(true);
  EXPECT_EQ(PictureChoiceStage::NameOf(slot->sprite), "SignSlot");
  Start(s);
  size_t lemon = 0;
  while (lemon < 3 && s->PictureName(lemon) != "Lemon") ++lemon;
  ASSERT_LT(lemon, 3u);
  Press(s, lemon);
  confirm->OnPointerClick();
  EXPECT_EQ(PictureChoiceStage::NameOf(slot->sprite), "Lemon");
  EXPECT_TRUE(s->stageResult());
}

TEST_F(PictureStages, TheCountingGridIsPlacedByItsCount) {
  struct {
    int count;
    engine::Vector3 at;
  } cases[] = {{1, {0, 0, 0}}, {2, {-0.2f, 0, 0.5f}}, {3, {2, 0, 0.5f}}, {5, {2, -0.2f, 0.5f}}, {7, {2, 3, 0.5f}}};
  // Every case starts from (2, 3, 0.5). One element resets all three coordinates, two set x to
  // -0.2 and y to 0, three set y to 0, five set y to -0.2, and seven leave the position as it was.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    engine::GameObject* g = engine::GameObject::Create("Counting");
    g->SetActive(false);
    auto* controller = g->AddComponent<GridController>();
    controller->_countElements = c.count;
    controller->_itemsSprite = Art("Cat");
    engine::GameObject* grid = engine::GameObject::Create("Grid");
    grid->SetParent(g, false);
    // The values 2 and 3 occur in none of the written positions, so a coordinate that was kept can
    // be told from one that was set.
    grid->transform()->setLocalPosition({2, 3, 0.5f});
    auto* g2d = grid->AddComponent<frameworks::utility::Grid2d>();
    g2d->columns = 3;
    g->SetActive(true);
    EXPECT_EQ(grid->transform()->localPosition(), c.at);
    // One child is made for each counted element, and the names number them from 0.
    ASSERT_EQ(static_cast<int>(grid->childCount()), c.count);
    EXPECT_EQ(grid->GetChild(0)->name(), "item_0");
    EXPECT_EQ(PictureChoiceStage::NameOf(grid->GetChild(0)->GetComponent<engine::SpriteRenderer>()->sprite), "Cat");
    engine::Destroy(g);
    host.Step();
  }
}

// ---- Memory pairs.

TEST_F(PictureStages, PairsIgnoreTheOpenCardTurnBackAfterASecondAndCompleteAfterTheLastPair) {
  auto* s = NewStage<FindACouple>();
  s->_items = Arts({"Cat", "Dog"});
  s->_bgImage = Art("CardBack");
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* card = engine::GameObject::Create("Card " + std::to_string(i));
    card->SetParent(s->gameObject(), false);
    card->AddComponent<engine::SpriteRenderer>();
    card->AddComponent<engine::BoxCollider2D>();
    // The index must equal the card's place in _allButtons, as that is how a press tells the stage
    // which card it was.
    card->AddComponent<PlatsOpen>()->index = i;
    s->_allButtons.emplace_back(card);
  }
  Start(s);
  EXPECT_EQ(s->_gameGuesses, 2);
  auto face = [s](int i) { return PictureChoiceStage::NameOf(s->_allButtons[i]->GetComponent<engine::SpriteRenderer>()->sprite); };
  auto press = [s](int i) { s->_allButtons[i]->GetComponent<PlatsOpen>()->OnMouseDown(); };
  // _elements knows the picture of a card even while it lies face down. Two pictures on four cards
  // give card 0 exactly one partner, so the loop ends.
  int same = 1;
  while (s->_elements[same]->name() != s->_elements[0]->name()) ++same;
  // Any card that does not match card 0: if the partner is card 1 take card 2, otherwise card 1.
  const int other = same == 1 ? 2 : 1;
  press(0);
  press(0);  // the open card again: not its own pair
  // Two seconds are longer than the judging of a pair takes, so a wrongly accepted second press
  // would have been counted by now.
  host.StepSeconds(2);
  EXPECT_EQ(s->_countCorrectGuesses, 0);
  EXPECT_FALSE(s->_secondGuess);
  EXPECT_EQ(s->_allButtons[0]->transform()->localScale(), FindACouple::FaceUpScale);
  // Card 0 is still open from before, so this press makes the second guess and starts the judging
  // of a mismatched pair.
  press(other);
  host.StepSeconds(1.1);
  EXPECT_EQ(face(0), "CardBack");
  EXPECT_EQ(s->_allButtons[0]->transform()->localScale(), FindACouple::FaceDownScale);
  EXPECT_EQ(s->_allButtons[0]->GetComponent<engine::BoxCollider2D>()->size(), FindACouple::FaceDownCollider);
  // Card 0 can be opened again because a mismatch leaves its cards in the game.
  press(0);
  press(same);
  host.StepSeconds(1.6);
  EXPECT_EQ(s->_countCorrectGuesses, 1);
  EXPECT_FALSE(s->_allButtons[same]->GetComponent<engine::BoxCollider2D>()->enabled()) << "a found pair stops responding";
  EXPECT_FALSE(s->stageCompleted());
  int a = -1, b = -1;
  // Collects the two cards left over, the lower index in a and the higher in b. If card 0's
  // partner is card 2, they are 1 and 3.
  for (int i = 0; i < 4; ++i)
    if (i != 0 && i != same) (a < 0 ? a : b) = i;
  press(a);
  press(b);
  host.StepSeconds(1.6);
  EXPECT_TRUE(s->stageCompleted());
  EXPECT_TRUE(s->stageResult());
}

TEST_F(PictureStages, AnOddDeckTakesTheFirstPictureThrice) {
  auto* s = NewStage<FindACouple>();
  s->_items = Arts({"Cat", "Dog"});
  // Five cards hold 5 / 2 = 2 pairs and one card over. The spare takes the first picture, which
  // gives three cats and two dogs, and the number of guesses to find stays 2.
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* card = engine::GameObject::Create("Card");
    card->SetParent(s->gameObject(), false);
    card->AddComponent<engine::SpriteRenderer>();
    s->_allButtons.emplace_back(card);
  }
  Start(s);
  int cats = 0;
  for (auto& e : s->_elements) cats += e->name() == "Cat";
  EXPECT_EQ(cats, 3);
  EXPECT_EQ(s->_gameGuesses, 2);
}

// ---- Drag and drop, for both stage classes.

class DragStages : public PictureStages {
 protected:
  void SetUp() override {
    PictureStages::SetUp();
    engine::GameObject* cam = engine::GameObject::Create("Stage Camera");
    // Inactive until the camera is set up, so the stage camera component wakes beside a finished
    // one.
    cam->SetActive(false);
    cam->transform()->setPosition({0, 0, -10});
    auto* c = cam->AddComponent<engine::Camera>();
    c->orthographic = true;
    c->orthographicSize = 5;
    cam->AddComponent<frameworks::stages::MiniGameCamera>();
    cam->SetActive(true);
  }
  // Two targets (Cat at x 0, Dog at x 3) and three elements below them.
  template <class S>
  S* Build() {
    auto* s = NewStage<S>();
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* t = engine::GameObject::Create("Target " + std::to_string(i));
      t->SetParent(s->gameObject(), false);
      t->transform()->setLocalPosition({3.0f * i, 0, 0});
      s->_targets.emplace_back(t->AddComponent<engine::SpriteRenderer>());
    }
    // A target and its picture share an index: target 0 wants the cat and target 1 the dog.
    s->_targetSprites = Arts({"Cat", "Dog"});
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* e = engine::GameObject::Create("Element " + std::to_string(i));
      e->SetParent(s->gameObject(), false);
      e->transform()->setLocalPosition({3.0f * i - 3, -3, 0});
      s->_elements.emplace_back(e->AddComponent<engine::SpriteRenderer>());
      e->AddComponent<DragElement>();
    }
    // One more picture than there are targets: the chick belongs nowhere and serves as the wrong
    // element.
    s->_elementSprites = Arts({"Cat", "Dog", "Chick"});
    engine::GameObject* b = engine::GameObject::Create("Confirm");
    s->_confirmButton = b->AddComponent<engine::Button>();
    Start(s);
    return s;
  }
  // Elements are found by the picture they show, not by index. The result is null when none shows
  // it, and elements without a sprite are passed over.
  static DragElement* ElementShowing(DragAndDropMain* s, const std::string& picture) {
    for (auto& e : s->_elements)
      if (e->sprite && e->sprite->name() == picture) return e->GetComponent<DragElement>();
    return nullptr;
  }
  // Picks the element up, lets it go at `at`.
  static void DropAt(DragElement* e, engine::Vector3 at) {
    e->OnMouseDown();
    // The element is placed directly between press and release, with no frames of dragging, so
    // only the drop point counts.
    e->transform()->setPosition(at);
    e->OnMouseUp();
  }
};

// What should hold after the drops: `employed` counts the occupied targets and `delivered` those
// holding their own picture, followed by the confirm button and the verdict of each class.
struct DropCase {
  const char* what;
  std::vector<std::pair<const char*, int>> drops;  // element picture, target index
  int employed, delivered;
  bool confirmOn, rightForMain, rightForMain2;
};

TEST_F(DragStages, CountsAndVerdictOfBothStageClasses) {
  // In these rows confirm is on only with both targets occupied. DragAndDropMain is right only
  // with both filled correctly, while DragAndDropMain2 also accepts a free target as long as
  // nothing placed is wrong.
  const DropCase cases[] = {
      {"both home", {{"Cat", 0}, {"Dog", 1}}, 2, 2, true, true, true},
      {"an extra occupies a target", {{"Cat", 0}, {"Chick", 1}}, 2, 1, true, false, false},
      {"one home, one target free", {{"Cat", 0}}, 1, 1, false, false, true},
      {"a drop on an occupied target goes back", {{"Cat", 0}, {"Dog", 0}}, 1, 1, false, false, true},
      {"moved to the other target", {{"Cat", 0}, {"Cat", 1}}, 1, 0, false, false, false},
  };
  for (bool second : {false, true}) {
    for (const DropCase& c : cases) {
      SCOPED_TRACE(std::string(second ? "DragAndDropMain2: " : "DragAndDropMain: ") + c.what);
      DragAndDropMain* s = second ? Build<DragAndDropMain2>() : Build<DragAndDropMain>();
      // Drops run in order on the same stage. In the last row the cat leaves target 0 for target
      // 1, which frees the first, so one target is occupied and none correctly.
      for (const auto& [picture, target] : c.drops) {
        DragElement* e = ElementShowing(s, picture);
        ASSERT_NE(e, nullptr);
        // The offset is about 0.36 long, well within the reach of 1.2, so a drop does not have to
        // hit the centre.
        DropAt(e, s->_targets[target]->transform()->position() + engine::Vector3{0.3f, 0.2f, 0});
      }
      EXPECT_EQ(s->_employedTargets, c.employed);
      EXPECT_EQ(s->_correctlyDelivered, c.delivered);
      EXPECT_EQ(s->_confirmButton->interactable(), c.confirmOn);
      // Called directly and not through the button, because the rows with confirm off need their
      // verdict as well.
      s->Checker();
      EXPECT_TRUE(s->stageCompleted());
      EXPECT_EQ(s->stageResult(), second ? c.rightForMain2 : c.rightForMain);
      engine::Destroy(s->gameObject());
      host.Step();
    }
  }
}

TEST_F(DragStages, TheFirstTargetInOrderWinsAndAMissReturnsToTheOriginAtDepthZero) {
  auto* s = Build<DragAndDropMain>();
  DragElement* dog = ElementShowing(s, "Dog");
  // Within 1.2 of both targets set 1 apart: the first in order takes it, though the second is nearer.
  s->_targets[1]->transform()->setPosition({1, 0, 0});
  // Taken again after the target was moved, so that the drop is judged by the new layout.
  dog->_dragTargets = s->GetTargets();
  // The drop is 0.8 from the first target and 0.2 from the second, so choosing the nearest would
  // give a different parent than the one expected.
  DropAt(dog, {0.8f, 0, 0});
  EXPECT_EQ(dog->transform()->parent()->gameObject(), s->_targets[0]->gameObject());
  DragElement* cat = ElementShowing(s, "Cat");
  const engine::Vector2 home = cat->originalPosition;
  // Depth 4 before the pick-up shows that the return writes depth 0 and does not restore the
  // earlier one. The stored origin has only x and y.
  cat->transform()->setPosition({home.x, home.y, 4});
  // Target 0 already holds the dog, so the cat goes home rather than trying the next target, and
  // the count of occupied targets stays at 1.
  DropAt(cat, {0.5f, 0, 0.5f});  // the first candidate is occupied
  EXPECT_EQ(cat->transform()->position(), (engine::Vector3{home.x, home.y, 0}));
  EXPECT_EQ(s->_employedTargets, 1);
}

TEST_F(DragStages, ThePatternRowShowsTheElementPicturesInOrder) {
  auto* s = NewStage<DragAndDropMain2>();
  // Three pictures for a row of two places: the row fills its places from the front and the orange
  // stays unused.
  s->_elementSprites = Arts({"Cherry", "Lemon", "Orange"});
  engine::GameObject* row = engine::GameObject::Create("Pattern");
  row->SetParent(s->gameObject(), false);
  std::vector<engine::SpriteRenderer*> shown;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* g = engine::GameObject::Create("Shown");
    g->SetParent(row, false);
    shown.push_back(g->AddComponent<engine::SpriteRenderer>());
  }
  auto* pattern = row->AddComponent<StaticElements>();
  // The row was put under the stage beforehand, so waking the stage wakes it too, with its two
  // renderers already there to be collected.
  Start(s);
  EXPECT_EQ(pattern->_items.size(), 2u);
  EXPECT_EQ(pattern->_itemsSprite.size(), 3u);
  EXPECT_EQ(PictureChoiceStage::NameOf(shown[0]->sprite), "Cherry");
  EXPECT_EQ(PictureChoiceStage::NameOf(shown[1]->sprite), "Lemon");
}

}  // namespace
}  // namespace lesson_test
