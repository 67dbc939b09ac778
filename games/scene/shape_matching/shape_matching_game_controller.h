#pragma once
// Shape matching, a game of the game queue: shuffled coloured shapes stand in two columns and
// their outlines, shuffled apart, lie on the desk; each shape dragged onto its outline stays.
// When all are placed the continue button shows; pressing it reports to the queue.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "frameworks/sequencers/i_task.h"

namespace games::scene::shape_matching {

class ShapeMatchingGameController : public engine::Behaviour, public frameworks::sequencers::ITask {
  KL_COMPONENT(ShapeMatchingGameController, engine::Behaviour)

 public:
  // The first controller that woke; reads as gone once it is.
  static engine::Ref<ShapeMatchingGameController> Instance;

  engine::Ref<engine::GameObject> deskPanel;
  engine::Ref<engine::GameObject> shapesParentObject;
  std::vector<engine::Ref<engine::GameObject>> shapes;  // templates, each with its id
  std::vector<engine::Color> colors;
  engine::Ref<engine::GameObject> continueButton;
  int score = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void SetupShapes();
  void SetupEmptyShapes();
  template <class T>
  static void ShuffleList(std::vector<T>& list);
  void IncrementScore();
  bool CheckTaskComplete() override { return score == static_cast<int>(shapes.size()); }
  void TaskCompleted();

  static void Reflect(engine::Reflector<ShapeMatchingGameController>& r);
};

// Where shape i of the shuffled list stands: two columns of five, each further five from (4, 3.2).
engine::Vector3 ShapeColumnPosition(int index);
// Where outline i lies on the desk: rows of three from (-1.5, 1.5), 1.5 apart.
engine::Vector3 OutlinePosition(int index);

}  // namespace games::scene::shape_matching
