#pragma once
// Free painting with palettes, undo and redo. Every change of a piece's colour is a step on the
// undo stack; undo moves it to the redo stack and back. The task never scores or posts: the
// child leaves with the exit control.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "games/tasks/paint/picture_task.h"

namespace games::tasks {

class PaintProPalette;
class PaintProColor;
class PaintProPiece;
class PaintProStep;

enum class StepType { Undo = 0, Redo = 1 };

class TaskPaintPro : public PictureTask {
  KL_COMPONENT(TaskPaintPro, PictureTask)

 public:
  struct PaintStep {
    engine::Ref<PaintProPiece> Piece;
    engine::Color From;
    engine::Color To;
  };

  std::vector<PaintStep> _prev;  // undo stack, top at the back
  std::vector<PaintStep> _next;  // redo stack, top at the back
  engine::Ref<PaintProPalette> activePalette;
  engine::Ref<PaintProColor> _color;
  engine::Ref<PaintProStep> prevStep;
  engine::Ref<PaintProStep> nextStep;
  engine::Ref<engine::SpriteRenderer> indicator;
  int _currentIndex = 0;

  void Awake() override;
  void Start() override;

  void Set(PaintProColor* color);
  // The current colour, white while none is chosen.
  engine::Color Get() const;
  // A piece showing `from` is about to take the current colour.
  void Step(PaintProPiece* piece, engine::Color from);
  void Prev();
  void Next();
  // A palette was pressed: the open one closes, this one opens.
  void Open(PaintProPalette* palette);

  static void Reflect(engine::Reflector<TaskPaintPro>& r);  // beside the step buttons' type
};

}  // namespace games::tasks
