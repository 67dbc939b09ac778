// The drag-and-drop game: the sample lesson won and lost by drags, swaps out of full frames,
// a swap chain that would go round for ever, and when Next turns on.
#include "engine/input/input_feed.h"
#include "games/question/drag_and_drop/game_element_controller.h"
#include "question_fixture.h"

namespace question_test {
namespace {

namespace dd = games::question::drag_and_drop;

dd::Frame SquareFrame(int id, engine::Vector2 at, int capacity = 1) {
  dd::Frame f;
  f.FrameSprite = engine::Resources::Load<engine::Sprite>("Question/Art/OptionFrameSliced");
  f.ResizeFrame = true;
  f.FrameSize = {2, 2};
  f.FramePos = at;
  f.CurrentFrameId = id;
  f.MaxElementsInFrame = capacity;
  f.SizeOfElementsInFrame = {0.9f, 0.9f};
  return f;
}
dd::DraggableElement Fruit(const char* name, int right, engine::Vector2 home) {
  dd::DraggableElement e;
  e.SpriteElement = engine::Resources::Load<engine::Sprite>(std::string("Tasks/Art/") + name);
  e.CorrectFrameId = right;
  e.StartPos = home;
  return e;
}
// Frames and elements at the given places (no row layout).
Question DragQuestion(std::vector<dd::Frame> frames, std::vector<dd::DraggableElement> elements) {
  Question q;
  q.questionType = QuestionType::DragAndDrop;
  q.hasAnswer = true;
  q.questionText = "Перетащи";
  q.dragAndDrop.CustomPosFrame = true;
  q.dragAndDrop.CustomPosDE = true;
  q.dragAndDrop.DefaultDraggableElemSize = {1, 1};
  q.dragAndDrop.FramesInLines = {std::move(frames)};
  q.dragAndDrop.draggableElementsInLine = {dd::DraggableElementInLine{std::move(elements)}};
  return q;
}

class DragFixture : public QuestionFixture {
 protected:
  dd::DragAndDrop& Game(GameConstructor* lesson) { return lesson->GetCurrentQuestion()->dragAndDrop; }
  dd::DraggableElement& El(GameConstructor* lesson, size_t i) { return Game(lesson).draggableElementsInLine[0].draggableElements[i]; }
  dd::Frame& Fr(GameConstructor* lesson, size_t i) { return Game(lesson).FramesInLines[0][i]; }
  // Drags element i to a world point and waits for its placement to end.
  void DragTo(GameConstructor* lesson, size_t i, engine::Vector2 world) {
    engine::GameObject* g = El(lesson, i).DeTransform->gameObject();
    kl::test::DragAt(host, kl::test::ScreenPointOfWorld(g), kl::test::ScreenPointOf({world.x, world.y, 0}));
    auto* game = &Game(lesson);
    ASSERT_TRUE(Pump([game] { return game->TaskCompleted; }, 300)) << "the placement never ended";
    host.StepSeconds(0.3);
  }
  // Element i lifted and released with its centre exactly at a world point (a finger's drag
  // lands within a pixel of it).
  void DropAt(GameConstructor* lesson, size_t i, engine::Vector2 world) {
    auto* game = &Game(lesson);
    dd::DraggableElement* de = &El(lesson, i);
    de->DeTransform->setPosition({world.x, world.y, 0});
    lesson->Run([game, de] { return game->PlacementOfObjects(de, true); });
    ASSERT_TRUE(Pump([game] { return game->TaskCompleted; }, 300)) << "the placement never ended";
    host.StepSeconds(0.3);
  }
  engine::Vector2 At(GameConstructor* lesson, size_t i) {
    const engine::Vector3 p = El(lesson, i).DeTransform->position();
    return {p.x, p.y};
  }
};

TEST_F(DragFixture, TheDragLessonIsWonOrLostByDragsAndPostsItsPoints) {
  struct Road {
    const char* name;
    bool swapBaskets;   // fruit and vegetables in the wrong baskets
    bool swapWords;     // the two words under the wrong pictures
    int points;
  } roads[] = {{"all right", false, false, 2}, {"words wrong", false, true, 1}, {"all wrong", true, true, 0}};
  size_t posted = 0;
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    GameConstructor* lesson = OpenScene("Question Drag Lesson");
    ASSERT_NE(lesson, nullptr);
    for (int k = 1; k <= 2; ++k) {
      SCOPED_TRACE("question " + std::to_string(k));
      ASSERT_TRUE(WaitForQuestion(lesson, k));
      host.StepSeconds(1.5);
      auto& game = Game(lesson);
      auto& els = game.draggableElementsInLine[0].draggableElements;
      const bool swap = k == 1 ? road.swapBaskets : road.swapWords;
      for (size_t i = 0; i < els.size(); ++i) {
        if (els[i].CorrectFrameId < 0) continue;  // the spare word stays out
        const int to = swap ? 1 - els[i].CorrectFrameId : els[i].CorrectFrameId;
        EXPECT_FALSE(next->interactable());
        DragTo(lesson, i, Fr(lesson, static_cast<size_t>(to)).FramePos);
        EXPECT_EQ(els[i].CurrentFrameId, to);
      }
      EXPECT_TRUE(next->interactable()) << "every frame is full";
      PressNext();
    }
    ASSERT_TRUE(WaitForFinalScene(lesson));
    if (road.points > 0) ++posted;
    auto rows = Rows(posted);
    ASSERT_EQ(rows.size(), posted);
    if (road.points > 0) EXPECT_EQ(rows.back().score, road.points);
  }
}

TEST_F(DragFixture, AFullFrameSwapsItsElementToWhereTheDraggedOneCameFrom) {
  std::vector<Question> qs;
  qs.push_back(DragQuestion({SquareFrame(0, {-3, 1}), SquareFrame(1, {3, 1})},
                            {Fruit("Apple", 0, {-3, -3}), Fruit("Pear", 1, {0, -3}), Fruit("Lemon", -1, {3, -3})}));
  GameConstructor* lesson = MakeLesson(std::move(qs));
  ASSERT_TRUE(WaitForQuestion(lesson, 1));
  host.StepSeconds(1.5);

  // Outside every frame: back home, counted outside.
  DragTo(lesson, 0, {0, 0});
  EXPECT_EQ(El(lesson, 0).CurrentFrameId, -1);
  EXPECT_NEAR(At(lesson, 0).x, -3, 1e-3);
  EXPECT_NEAR(At(lesson, 0).y, -3, 1e-3);
  // On the frame's edge: not in it.
  DropAt(lesson, 0, {-3 + Fr(lesson, 0).FrameSize.x / 2, 1});
  EXPECT_EQ(El(lesson, 0).CurrentFrameId, -1);

  DragTo(lesson, 0, {-3, 1});
  EXPECT_FALSE(next->interactable()) << "three elements, two frames: one frame is still empty";
  DragTo(lesson, 1, {3, 1});
  EXPECT_EQ(El(lesson, 0).CurrentFrameId, 0);
  EXPECT_EQ(El(lesson, 1).CurrentFrameId, 1);
  EXPECT_TRUE(next->interactable()) << "both frames hold their one";
  EXPECT_TRUE(Game(lesson).CheckAnswer()) << "the lemon belongs outside, where it is";

  // Frame to frame: the held one flies to the frame the dragged one left.
  DragTo(lesson, 0, {3, 1});
  EXPECT_EQ(El(lesson, 0).CurrentFrameId, 1);
  EXPECT_EQ(El(lesson, 1).CurrentFrameId, 0);
  EXPECT_NEAR(At(lesson, 1).x, -3, 1e-3) << "laid out in its new frame";
  EXPECT_FALSE(Game(lesson).CheckAnswer());
  // From outside onto a full frame: the held one goes home.
  DragTo(lesson, 2, {3, 1});
  EXPECT_EQ(El(lesson, 2).CurrentFrameId, 1);
  EXPECT_EQ(El(lesson, 0).CurrentFrameId, -1);
  EXPECT_NEAR(At(lesson, 0).x, -3, 1e-3);
  EXPECT_NEAR(At(lesson, 0).y, -3, 1e-3);
  EXPECT_EQ(Fr(lesson, 1).DesInFrame.size(), 1u);
  EXPECT_FALSE(Game(lesson).CheckAnswer()) << "the lemon is right only outside every frame";

  // Picked out of its frame, an element keeps the frame's id while it is held.
  {
    const engine::Vector2 from = kl::test::ScreenPointOfWorld(El(lesson, 2).DeTransform->gameObject());
    engine::InputFeed::SetPointerPosition(from);
    host.Step();
    engine::InputFeed::SetPointerButton(0, true);
    host.Step();
    engine::InputFeed::SetPointerPosition({from.x, from.y - 300});
    host.Step(3);
    EXPECT_EQ(El(lesson, 2).CurrentFrameId, 1);
    EXPECT_TRUE(Fr(lesson, 1).DesInFrame.empty());
    EXPECT_FALSE(next->interactable());
    engine::InputFeed::SetPointerButton(0, false);
    host.Step();
    auto* game = &Game(lesson);
    ASSERT_TRUE(Pump([game] { return game->TaskCompleted; }, 300));
    host.StepSeconds(0.3);
    EXPECT_EQ(El(lesson, 2).CurrentFrameId, -1) << "let go outside, it goes home";
  }
  DragTo(lesson, 0, {3, 1});
  DragTo(lesson, 1, {3, 1});
  EXPECT_EQ(El(lesson, 0).CurrentFrameId, 0);
  EXPECT_EQ(El(lesson, 1).CurrentFrameId, 1);
  EXPECT_TRUE(Game(lesson).CheckAnswer());

  // After Next, drags do nothing.
  PressNext();
  host.Step(2);
  DragTo(lesson, 2, {-3, 1});
  EXPECT_EQ(El(lesson, 2).CurrentFrameId, -1);
}

TEST_F(DragFixture, ASwapChainThatWouldGoRoundEndsAndACapacityBelowOneHoldsOne) {
  engine::LogCapture log;
  std::vector<Question> qs;
  // Both homes lie inside the one frame, whose capacity is 0: every swap lands in it again.
  qs.push_back(DragQuestion({SquareFrame(0, {0, 0}, 0)}, {Fruit("Apple", 0, {-0.5f, 0}), Fruit("Pear", -1, {0.5f, 0})}));
  GameConstructor* lesson = MakeLesson(std::move(qs));
  ASSERT_TRUE(WaitForQuestion(lesson, 1));
  host.StepSeconds(1.5);
  DropAt(lesson, 0, {0, 0.2f});
  EXPECT_EQ(Fr(lesson, 0).DesInFrame.size(), 1u) << "a capacity of 0 holds one";
  EXPECT_TRUE(next->interactable()) << "the frame is full";
  DropAt(lesson, 1, {0, -0.2f});
  EXPECT_TRUE(Game(lesson).TaskCompleted) << "input is taken again";
  EXPECT_TRUE(log.ContainsSubstring("the swaps went round"));
  EXPECT_EQ(Fr(lesson, 0).DesInFrame.size(), 1u);
  const int inFrame = (El(lesson, 0).CurrentFrameId == 0 ? 1 : 0) + (El(lesson, 1).CurrentFrameId == 0 ? 1 : 0);
  EXPECT_EQ(inFrame, 1) << "one element in the frame, the other home";
}

}  // namespace
}  // namespace question_test
