#pragma once
// Colouring: the picture's children are its regions; its parent holds the palette (child 1,
// brushes with optional sub-palettes) and, when it has more than four children, the undo and
// redo buttons (children 3 and 4). A tap paints the topmost region under the finger. With a
// flat palette the lesson ends once no region keeps the first region's starting colour.
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "core/animation_tasks/sequence_task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/tasks/task_parent.h"

namespace games::tasks {

class ColoringSetColor;
class BrushAnimation;

// A region's colour before a change: region index in the picture, colour.
struct ClassIndexColor {
  int index = 0;
  engine::Color color;
};

class Coloring : public frameworks::tasks::TaskParent, public frameworks::lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(Coloring, frameworks::tasks::TaskParent)

 public:
  engine::Ref<engine::SpriteRenderer> selectedColor;  // shows the current colour
  std::vector<engine::Ref<engine::GameObject>> _gameObjects;  // the sub-palette shown now
  std::vector<engine::Ref<ColoringSetColor>> _setColors;
  std::vector<ClassIndexColor> _undoStack;  // top at the back
  std::vector<ClassIndexColor> _redoStack;
  engine::Color currentSelectColor;
  bool _hasSelectColor = false;  // no colour picked yet: taps paint nothing
  std::deque<std::shared_ptr<core::animation_tasks::ISequenceTask>> tasks;
  engine::Ref<BrushAnimation> currentSelectedBrush;
  bool _easyMode = true;
  engine::Color _startColor;
  bool _complete = false;  // the lesson ended: later taps paint nothing

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void UndoColoring();
  void RedoColoring();
  void ShowPalettes(const std::vector<engine::Ref<engine::GameObject>>* list);
  bool TaskChecker() const;
  void PickColor(engine::Color color);
  void PressBrush(BrushAnimation* brush);
  // The brush tweens run one after another.
  void Queue(std::shared_ptr<core::animation_tasks::ISequenceTask> task) { tasks.push_back(std::move(task)); }
  // Paints the topmost region at a world point; false when no region is there or nothing changed.
  bool PaintAt(engine::Vector2 world);

  void RegisterLessonStart() override;
  void RegisterAnswer(bool isAnswerRight) override;
  void RegisterLessonEnd() override;
  int MaxScore() const override { return 1; }
  void SetMaxScore(int) override {}

  static void Reflect(engine::Reflector<Coloring>& r);

 private:
  engine::Task<void> TasksPlayer();
  void SetRegionColor(int index, engine::Color color);
};

}  // namespace games::tasks
