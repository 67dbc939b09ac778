#pragma once
// The drag-and-drop game: pictures or words dragged into frames. A frame holds up to its
// capacity and lays out what it holds; dropping onto a full frame swaps its oldest element to
// where the dragged one came from. Right when every element lies in the frame it names.
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "games/question/drag_and_drop/drag_data.h"
#include "games/question/i_game.h"

namespace games::question {
class GameConstructor;
}

namespace games::question::drag_and_drop {

class DragAndDrop : public IGame {
 public:
  engine::Vector2 FramesStartPos{0, 0};
  engine::Vector2 DraggableElemStartPos{0, 0};
  engine::Vector2 DefaultDraggableElemSize{1.5f, 1.5f};
  engine::Vector2 DefaultFrameSize{2, 2};
  std::optional<engine::Vector2> defaultTextSize;
  std::optional<float> defaultCharSize;
  engine::Ref<engine::GameObject> textMeshProPrefab;
  engine::Vector2 MarginFrame{0, 0};
  engine::Vector2 MarginDragElement{0, 0};
  bool CustomPosFrame = false;
  bool CustomPosDE = false;
  std::vector<std::vector<Frame>> FramesInLines;
  std::vector<DraggableElementInLine> draggableElementsInLine;

  engine::Ref<engine::GameObject> FrameParent;
  engine::Ref<engine::GameObject> DraggableElemsParent;
  bool TaskCompleted = true;  // no placement runs
  engine::Ref<GameConstructor> gameConstructor;
  engine::Ref<engine::GameObject> parentObject;
  std::vector<engine::Ref<engine::Renderer>> animatedObjects;
  bool canDrag = true;

  IGame* Init(GameConstructor* constructor, engine::GameObject* parent);
  // A pick-up (`drop` false) or a drop of `de`; `chain` counts the swaps that led here.
  engine::Task<void> PlacementOfObjects(DraggableElement* de, bool drop, int chain = 0);
  std::pair<int, int> RemoveDe(const DraggableElement* de);
  void CheckNSetNextButtonInteractable();
  bool CheckAnswer() override;
  void ChangeStateAfterAnswer() override { canDrag = false; }
  engine::Task<void> SceneIn() override;
  engine::Task<void> SceneOut() override;
  void SetFrameIDs();
  // Starts a placement as a procedure of the lesson.
  void Place(DraggableElement* de, bool drop);

  static void Reflect(engine::Reflector<DragAndDrop>& r);

 private:
  void BuildFrames();
  void BuildElements();
  engine::Task<void> Relayout(Frame* frame);
  engine::Task<void> SendHome(DraggableElement* de);
  Frame* FrameWithId(int id);
};

}  // namespace games::question::drag_and_drop
