#pragma once
// Mosaic copy: the child's grid (t1) is painted cell by cell with the picked swatch colour and
// checked against the model grid (t2), cell i against cell i, by RGBA distance.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/events/mouse_messages.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/tasks/task_parent.h"

namespace games::tasks {

class MazaikaCellController : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(MazaikaCellController, engine::Behaviour)

 public:
  engine::Color currentColor;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  void Awake() override;
  void OnMouseDown() override;

  static void Reflect(engine::Reflector<MazaikaCellController>&) {}
};

class MazaikaColorCellController : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(MazaikaColorCellController, engine::Behaviour)

 public:
  engine::Color cellColor;

  void Awake() override;
  void OnMouseDown() override;

  static void Reflect(engine::Reflector<MazaikaColorCellController>& r);
};

class MazaikaManager : public frameworks::tasks::TaskParent, public frameworks::lesson_hooks::ILessonStatsObservable {
  KL_COMPONENT(MazaikaManager, frameworks::tasks::TaskParent)

 public:
  static inline engine::Ref<MazaikaManager> Instance;  // the manager that woke last

  engine::Ref<engine::Transform> t1;  // the child's grid
  engine::Ref<engine::Transform> t2;  // the model
  engine::Ref<engine::GameObject> wrong;
  bool gameIsEnd = false;
  engine::Color selectedColor = engine::Color::white();
  std::vector<engine::Ref<MazaikaCellController>> mazaikaCellControllers1;
  std::vector<engine::Ref<MazaikaCellController>> mazaikaCellControllers2;

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  void CheckAnswer();
  void GameEnd();
  void SetColor(MazaikaCellController* cell);
  void GetColor(MazaikaColorCellController* swatch);

  void RegisterLessonStart() override;
  void RegisterAnswer(bool isAnswerRight) override;
  void RegisterLessonEnd() override;
  int MaxScore() const override { return 1; }
  void SetMaxScore(int) override {}

  static void Reflect(engine::Reflector<MazaikaManager>& r);
};

// The check button: live 1 s and a frame after it is shown; one check at a time.
class CheckMazaikaAnswer : public engine::Behaviour {
  KL_COMPONENT(CheckMazaikaAnswer, engine::Behaviour)

 public:
  engine::Ref<engine::Button> button;
  bool inTask = false;

  void OnEnable() override;
  void Check();

  static void Reflect(engine::Reflector<CheckMazaikaAnswer>&) {}

 private:
  bool listening_ = false;
};

// Marks the tractor model; it has nothing to do.
class TraktorMozaika : public engine::Behaviour {
  KL_COMPONENT(TraktorMozaika, engine::Behaviour)

 public:
  static void Reflect(engine::Reflector<TraktorMozaika>&) {}
};

}  // namespace games::tasks
