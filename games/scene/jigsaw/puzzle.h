#pragma once
// One jigsaw picture: its slots and loose shapes are built from the shape templates; when every
// shape is placed the result is posted, the complete picture fades in and the continue button
// follows.
#include <vector>

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/sequencers/i_task.h"

namespace games::scene::jigsaw {

class Puzzle : public engine::Behaviour, public frameworks::sequencers::ITask {
  KL_COMPONENT(Puzzle, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> PuzzleTemplate;
  engine::Ref<engine::GameObject> CompletePicture;
  engine::Ref<engine::GameObject> ShapeObjectsParent;
  engine::Ref<engine::GameObject> EmptyObjectsParent;
  std::vector<engine::Ref<engine::GameObject>> Shapes;  // shape templates; index i is shape i
  std::vector<engine::Ref<engine::Transform>> EmpShapePositions;
  std::vector<engine::Ref<engine::Transform>> ShapePositions;
  engine::Ref<engine::GameObject> buttonPosition;  // the continue button's place for this picture
  int score = 0;

  void Start() override;
  void Init();
  void InstantiateEmptyShapes();
  void InstantiateShapes();
  void IncrementScore();
  bool CheckTaskComplete() override { return score == static_cast<int>(Shapes.size()); }
  void TaskCompleted();
  engine::Task<void> CompletePictureAppear();
  engine::GameObject* GetEmptyObjectsParent() const { return EmptyObjectsParent.get(); }
  engine::GameObject* GetShapeObjectsParent() const { return ShapeObjectsParent.get(); }

  static void Reflect(engine::Reflector<Puzzle>& r);

 private:
  engine::Ref<engine::SpriteRenderer> completePictureRenderer;
  bool completed_ = false;
};

}  // namespace games::scene::jigsaw
