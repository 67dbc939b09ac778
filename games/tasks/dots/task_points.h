#pragma once
// Connect the dots: numbered dots pop up, the child taps them in order and a line grows from
// dot to dot; the last one closes the loop, the finished picture shows and the task ends with
// full score. No levels, no star bar.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/lesson_hooks/lesson_hooks.h"
#include "frameworks/tasks/i_task.h"
#include "frameworks/tasks/task_parent.h"

namespace games::tasks::dots {

class PointsPoint;

class TaskPoints : public frameworks::tasks::TaskParent,
                   public frameworks::lesson_hooks::ILessonStatsObservable,
                   public frameworks::tasks::ITask {
  KL_COMPONENT(TaskPoints, frameworks::tasks::TaskParent)

 public:
  int ActiveNumber = 0;  // the number of the last dot reached
  engine::Color PointSecondColor{1, 0, 0, 1};
  engine::Ref<engine::LineRenderer> Lines;
  engine::Ref<engine::SpriteRenderer> Object;  // the finished picture
  engine::Ref<engine::GameObject> FirstGuide;

  bool _complete = false;
  int _drawPointsMax = 0;

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  // The dot just reached: the line gets a vertex growing to it; the last one closes the picture.
  void DrawLine(PointsPoint* point);

  bool CheckTaskComplete() override { return _complete; }
  void RegisterLessonStart() override;
  void RegisterLessonEnd() override;
  int MaxScore() const override { return 1; }
  void SetMaxScore(int) override {}
  void RegisterAnswer(bool isAnswerRight) override;

  static void Reflect(engine::Reflector<TaskPoints>& r);

 private:
  void Finish();
};

}  // namespace games::tasks::dots
