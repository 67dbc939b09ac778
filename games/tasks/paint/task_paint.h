#pragma once
// Free colouring of one picture: the child picks a swatch and taps the picture's pieces; the
// lesson ends with full score as soon as every piece has been painted, whatever the colours.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "games/tasks/paint/picture_task.h"

namespace games::tasks {

class PaintColor;
class PaintPiece;

class TaskPaint : public PictureTask {
  KL_COMPONENT(TaskPaint, PictureTask)

 public:
  engine::Ref<PaintColor> activeColor;  // none until a swatch is pressed
  std::vector<engine::Ref<PaintPiece>> _checkPieces;
  // The last piece was painted: later taps paint nothing and nothing is posted twice.
  bool _complete = false;

  void Awake() override;

  // A swatch was pressed: it becomes the active one.
  void Select(PaintColor* color);
  // Ends the lesson once no piece is left unpainted.
  void CheckPieces();

  static void Reflect(engine::Reflector<TaskPaint>&) {}
};

}  // namespace games::tasks
