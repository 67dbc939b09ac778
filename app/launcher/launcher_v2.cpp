/*
 * Moves the launcher between the category list and an open category. Start opens the main grade
 * and then reopens the remembered category, if there is one. OpenCategory fills either the lesson
 * tiles or the media area, and OnBackPressed reverses what it showed and hid. StartLesson touches
 * no launcher object, so it also serves callers that have none. The back button is reached through
 * its own Instance, enabled by OpenCategory and disabled by OnBackPressed.
 */
#include "app/launcher/launcher_v2.h"

#include "app/launcher/launcher_back_button_v2.h"
#include "app/profile/player_profile.h"
#include "core/lesson_stats/lesson_statistic.h"
#include "core/media_store/cached_sprites.h"
#include "core/shell/loading_screen.h"
#include "core/shell/toaster.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace app::launcher {

KL_REGISTER(LauncherV2)

namespace {
// Both references are function statics that scene changes do not clear, so a runtime reset has to.
const bool kResetHook = [] {
  engine::Runtime::AddResetHook([] {
    LauncherV2::Instance() = nullptr;
    LauncherV2::lastOpenedCategory() = nullptr;
  });
  return true;
}();

void SetShown(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (engine::GameObject* o = g.get()) o->SetActive(shown);
}

void DestroyChildren(const engine::Ref<engine::GameObject>& parent) {
  engine::GameObject* p = parent.get();
  if (!p) return;
  for (const auto& child : p->children()) engine::Destroy(child.get());
}

bool PlayerIsTasIx() {
  const auto& profile = app::profile::PlayerProfile::Profile;
  return profile.has_value() && profile->isTasIx;
}
}  // namespace

engine::Ref<LauncherV2>& LauncherV2::Instance() {
  static engine::Ref<LauncherV2> instance;
  return instance;
}

engine::Ref<AbstractCategory>& LauncherV2::lastOpenedCategory() {
  static engine::Ref<AbstractCategory> category;
  return category;
}

void LauncherV2::Awake() { Instance() = this; }

void LauncherV2::Start() {
  // The grade comes first because it builds the list that a back press returns to. In the other
  // order, OpenGrade would set the state to CategoryList over an open category, and the back press
  // would be ignored.
  OpenGrade(mainGrade.get());
  if (AbstractCategory* last = lastOpenedCategory().get()) OpenCategory(last);
  if (!app::profile::PlayerProfile::Profile.has_value()) RebuildWhenProfileArrives();
}

void LauncherV2::OpenGrade(GradeView* gradeView) {
  currentViewState = ViewState::CategoryList;
  SetShown(gradeScrollView, false);
  SetShown(categoryScrollView, true);
  // Remembered so that a profile arriving later can rebuild the tiles of the same grade.
  openGrade_ = gradeView;
  if (!gradeView) engine::Log::Error("LauncherV2: no grade to open");
  BuildCategoryTiles();
}

void LauncherV2::BuildCategoryTiles() {
  // Emptied before the grade is checked, so a null grade leaves an empty list and not the former
  // grade's tiles.
  DestroyChildren(categoryContent);
  GradeView* grade = openGrade_.get();
  CategoryView* prefab = categoryPrefab.get();
  engine::GameObject* content = categoryContent.get();
  if (!grade) return;
  if (!prefab || !content) {
    engine::Log::Error("LauncherV2: the category tile template or container is missing");
    return;
  }
  // Read once per build. Tiles do not follow a later change of the profile; that takes another
  // build.
  const bool tasIx = PlayerIsTasIx();
  for (const auto& ref : grade->categories) {
    AbstractCategory* category = ref.get();
    if (!category) continue;
    // For a player without the flag, category 26 is skipped, while category 24 gets a tile either
    // way.
    if (!tasIx && category->IsTasIx()) continue;
    if (CategoryView* tile = engine::Instantiate(prefab, content)) tile->Init(category);
  }
}

void LauncherV2::RebuildWhenProfileArrives() {
  StartRoutine([this]() -> engine::Task<void> {
    try {
      co_await app::profile::PlayerProfile::InitProfile();
    } catch (const std::exception& e) {
      // After a failed fetch the tiles stay as Start built them, without the TAS-IX categories;
      // nothing here retries.
      engine::Log::Warning(std::string("LauncherV2: profile fetch failed: ") + e.what());
      co_return;
    }
    // Only the category tiles are rebuilt; the rest of the view stays as the child left it.
    if (app::profile::PlayerProfile::Profile.has_value()) BuildCategoryTiles();
  });
}

void LauncherV2::OpenCategory(AbstractCategory* category) {
  if (!category) return;
  lastOpenedCategory() = category;
  currentViewState = ViewState::LessonList;
  SetShown(categoryScrollView, false);
  SetShown(upMenu, false);
  // Both areas are emptied, since the category opened before may have been of the other kind.
  DestroyChildren(lessonContent);
  DestroyChildren(sngContent);
  if (LauncherBackButtonV2* back = LauncherBackButtonV2::Instance().get()) back->Enable();
  // Must run before the comparisons below, as type is null on a category that nothing has prepared
  // yet. The match on type is also what makes each static_cast valid.
  category->SetType();
  if (category->type == &CategoryData::StaticType()) {
    (void)core::media_store::CachedSprites::SngReleaseSpriteMemory();
    SetShown(lessonScrollView, true);
    auto* lessons = static_cast<CategoryData*>(category);
    LessonView* prefab = lessonPrefab.get();
    engine::GameObject* content = lessonContent.get();
    if (!prefab || !content) {
      engine::Log::Error("LauncherV2: the lesson tile template or container is missing");
      return;
    }
    // Lessons not offered in the current language get a tile too: LessonView hides itself and
    // comes back when the locale changes. Empty references are skipped.
    for (const auto& ref : lessons->lessons)
      if (LessonData* lesson = ref.get())
        if (LessonView* tile = engine::Instantiate(prefab, content)) tile->Init(lesson);
  } else if (category->type == &CategorySng::StaticType()) {
    // Only a media category hides topBlock; OnBackPressed shows it again for both kinds.
    SetShown(topBlock, false);
    SetShown(sngContent, true);
    auto* sng = static_cast<CategorySng*>(category);
    engine::GameObject* area = sngContent.get();
    if (!sng->SngData || !area) {
      engine::Log::Error("LauncherV2: media category " + std::to_string(category->categoryId) +
                         " has no browser template or area");
      return;
    }
    engine::Instantiate(sng->SngData.get(), area);
  }
}

void LauncherV2::OpenLesson(LessonData* lessonData) { StartLesson(lessonData); }

void LauncherV2::StartLesson(LessonData* lessonData) {
  if (!lessonData) {
    engine::Log::Error("LauncherV2: no lesson to open");
    return;
  }
  // Empty until the world installs it, and calling an empty std::function throws.
  if (closeWorldDialog) closeWorldDialog();
  core::shell::Toaster::ShowLoadScreen();
  if (lessonData->scenePath.empty())
    core::shell::LoadingScreen::LoadMiniGame(lessonData->miniGamePath);
  else
    core::shell::LoadingScreen::SwitchtoScene(lessonData->scenePath);
  core::lesson_stats::LessonStatistic::SetCurrentLessonId(lessonData->lessonId);
}

void LauncherV2::OnBackPressed() {
  // A press outside an open category changes nothing, which keeps a repeated press harmless to the
  // view.
  if (currentViewState != ViewState::LessonList) return;
  // Forgotten here so that the next launcher to start stays at the category list.
  lastOpenedCategory() = nullptr;
  // The areas are only hidden; what they hold is destroyed by the next OpenCategory.
  SetShown(lessonScrollView, false);
  SetShown(sngContent, false);
  SetShown(categoryScrollView, true);
  SetShown(upMenu, true);
  SetShown(topBlock, true);
  currentViewState = ViewState::CategoryList;
  if (LauncherBackButtonV2* back = LauncherBackButtonV2::Instance().get()) back->Disable();
}

void LauncherV2::Enable() { gameObject()->SetActive(true); }

void LauncherV2::Reflect(engine::Reflector<LauncherV2>& r) {
  r.Field("topBlock", &LauncherV2::topBlock)
      .Field("upMenu", &LauncherV2::upMenu)
      .Field("gradeScrollView", &LauncherV2::gradeScrollView)
      .Field("categoryScrollView", &LauncherV2::categoryScrollView)
      .Field("categoryContent", &LauncherV2::categoryContent)
      .Field("lessonScrollView", &LauncherV2::lessonScrollView)
      .Field("lessonContent", &LauncherV2::lessonContent)
      .Field("sngContent", &LauncherV2::sngContent)
      .Field("mainScreen", &LauncherV2::mainScreen)
      .Field("categoryPrefab", &LauncherV2::categoryPrefab)
      .Field("lessonPrefab", &LauncherV2::lessonPrefab)
      .Field("mainGrade", &LauncherV2::mainGrade);
  r.Method("OnBackPressed", &LauncherV2::OnBackPressed);
  r.Method("Enable", &LauncherV2::Enable);
}

}  // namespace app::launcher
