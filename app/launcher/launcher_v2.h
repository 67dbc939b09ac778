#pragma once
// The launcher screen: a grade's category tiles, a category's lesson tiles or its media area, and
// the open-lesson road shared with the 3D world.
#include <functional>

#include "app/launcher/category.h"
#include "app/launcher/category_view.h"
#include "app/launcher/grade_view.h"
#include "app/launcher/lesson_data.h"
#include "app/launcher/lesson_view.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace app::launcher {

enum class ViewState : int { GradeList = 0, CategoryList = 1, LessonList = 2 };

class LauncherV2 : public engine::Behaviour {
  KL_COMPONENT(LauncherV2, engine::Behaviour)

 public:
  // The launcher that woke last; may be destroyed, test before use.
  static engine::Ref<LauncherV2>& Instance();
  // The open category; outlives the scene so a return from a lesson reopens it.
  static engine::Ref<AbstractCategory>& lastOpenedCategory();
  // Closes the 3D world's dialogue when the world is there; installed by the world.
  static inline std::function<void()> closeWorldDialog;

  ViewState currentViewState = ViewState::GradeList;
  engine::Ref<engine::GameObject> topBlock;
  engine::Ref<engine::GameObject> upMenu;
  engine::Ref<engine::GameObject> gradeScrollView;
  engine::Ref<engine::GameObject> categoryScrollView;
  engine::Ref<engine::GameObject> categoryContent;
  engine::Ref<engine::GameObject> lessonScrollView;
  engine::Ref<engine::GameObject> lessonContent;
  engine::Ref<engine::GameObject> sngContent;
  engine::Ref<engine::GameObject> mainScreen;
  engine::Ref<CategoryView> categoryPrefab;
  engine::Ref<LessonView> lessonPrefab;
  engine::Ref<GradeView> mainGrade;

  void Awake() override;
  void Start() override;

  void OpenGrade(GradeView* gradeView);
  void OpenCategory(AbstractCategory* abstractCategory);
  // Returns at once; the scene load runs on.
  void OpenLesson(LessonData* lessonData);
  // The same road where no launcher is on screen (the 3D world's lesson answers and lists).
  static void StartLesson(LessonData* lessonData);
  void OnBackPressed();
  void Enable();

  static void Reflect(engine::Reflector<LauncherV2>& r);

 private:
  // The category tiles of the open grade, by the shared profile's TAS-IX flag (none: not TAS-IX).
  void BuildCategoryTiles();
  // Right after a sign-in the profile may not be there yet: fetch it and rebuild the tiles.
  void RebuildWhenProfileArrives();
  engine::Ref<GradeView> openGrade_;
};

}  // namespace app::launcher
