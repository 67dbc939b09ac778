/*
 * Runs the folder launcher as a small state machine around currentFolder and inTask. A tap arrives
 * through MoveToFolder and either opens a folder's game list or loads a game scene; GoBack returns
 * to the start folder. These run as coroutines that set inTask while they work, which keeps taps,
 * GoBack and list movement out until they finish. Update calls Scrolling each frame, which moves
 * the open list only when selectGame is set and no task is running. Folders and game lists are
 * matched by the index that Start gives them.
 */
#include "app/legacy_launchers/launcher_controller.h"

#include "app/legacy_launchers/scene_load_progress.h"
#include "app/legacy_launchers/zoom_animations.h"
#include "core/animation_tasks/effects/scale_effects.h"
#include "core/animation_tasks/sequence/fade.h"
#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

namespace app::legacy_launchers {

KL_REGISTER(LauncherController)

namespace {

using core::animation_tasks::effects::ScaleIn;
using core::animation_tasks::effects::ScaleOut;
using core::animation_tasks::sequence::Fade;
using core::animation_tasks::sequence::Mode;

void SetShown(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (engine::GameObject* o = g.get()) o->SetActive(shown);
}

// Switches the direct child nodes, not the folder itself; a null folder or a node that is gone is
// skipped.
void ShowNodes(FolderController* folder, bool shown) {
  if (!folder) return;
  for (const auto& f : folder->innerFolders)
    if (FolderController* node = f.get()) node->gameObject()->SetActive(shown);
}

// The game list of a top-level folder; none (logged) for a tree with fewer lists.
engine::GameObject* ListOf(FolderController* holder, int folderId) {
  // With four lists, ids 0 to 3 pass, while -1 and 4 are logged and give nullptr. Callers must
  // expect nullptr.
  if (!holder || folderId < 0 || static_cast<size_t>(folderId) >= holder->innerFolders.size()) {
    engine::Log::Errorf("folder launcher: no game list {} under the games holder", folderId);
    return nullptr;
  }
  FolderController* list = holder->innerFolders[static_cast<size_t>(folderId)].get();
  return list ? list->gameObject() : nullptr;
}

engine::Vector2 Xy(const engine::Vector3& v) { return {v.x, v.y}; }

}  // namespace

void LauncherController::Awake() {
  Instance = this;
  currentFolder = startFolder;
}

void LauncherController::OnDestroy() {
  // Clears only its own entry, so a launcher that has since taken Instance keeps it.
  if (Instance.get() == this) Instance = nullptr;
}

void LauncherController::Start() {
  FolderController* start = startFolder.get();
  FolderController* holder = gamesHolder.get();
  if (!start || !holder) return;
  // Folder i at the top and list i under the games holder get the same id, which is how ListOf
  // later finds the list. It relies on innerFolders, which each FolderController fills in its
  // Awake.
  for (size_t i = 0; i < start->innerFolders.size(); ++i) {
    if (FolderController* f = start->innerFolders[i].get()) f->folderId = static_cast<int>(i);
    if (i < holder->innerFolders.size())
      if (FolderController* list = holder->innerFolders[i].get()) list->folderId = static_cast<int>(i);
  }
}

void LauncherController::Update() { Scrolling(); }

// Does not test inTask itself: FolderController::OnMouseUp does so before calling, and another
// caller needs the same test.
void LauncherController::MoveToFolder(bool isGame, FolderController* folder) {
  if (!folder) return;
  engine::Ref<FolderController> target(folder);
  if (isGame) {
    StartRoutine([this, target]() -> engine::Task<void> {
      inTask = true;
      co_await StartGameRun(target);
      mouseOnLine = false;
      inTask = false;
    });
  } else {
    StartRoutine([this, target]() { return OpenFolder(target); });
  }
}

engine::Task<void> LauncherController::OpenFolder(engine::Ref<FolderController> folderRef) {
  FolderController* folder = folderRef.get();
  if (!folder) co_return;
  inTask = true;
  deltaShift = 0;
  scrolling = false;
  currentMousePos = engine::Input::mousePosition();
  // Looked up before anything visible changes, so a missing list leaves the current folder on
  // screen. The flag must be released on that path, or the launcher would ignore taps from then
  // on.
  engine::GameObject* list = ListOf(gamesHolder.get(), folder->folderId);
  if (!list) {
    inTask = false;
    co_return;
  }
  SetShown(backButton, true);
  list->SetActive(true);
  currentSelectGames = list;

  const engine::AnimationCurve curve = LauncherCurve();
  // The forgotten animations run alongside the awaited one below, and only the end of that one
  // lets the state change.
  if (engine::GameObject* title = folder->categoriesName.get()) ScaleIn(title->transform(), curve).RunTask().Forget();
  if (engine::GameObject* l = line.get()) {
    l->SetActive(true);
    Fade(l->transform(), Mode::In, curve).RunTask().Forget();
  }
  GameListLoadAnimation(list, curve).RunTask().Forget();
  if (engine::GameObject* b = backButton.get()) ScaleIn(b->transform(), curve).RunTask().Forget();
  if (FolderController* from = currentFolder.get())
    co_await UnLoadAnimation(from->gameObject(), curve, Xy(folder->transform()->position())).RunTask();

  selectGame = true;
  // The old nodes stay visible until the animation is over. This must come before currentFolder is
  // replaced, as it still names the folder being left.
  ShowNodes(currentFolder.get(), false);
  ShowNodes(folderRef.get(), true);
  currentFolder = folderRef;
  if (engine::GameObject* shown = currentSelectGames.get(); shown && shown->childCount() > 0) {
    engine::Vector3 p = shown->GetChild(shown->childCount() - 1)->transform()->localPosition();
    lastElement = {p.x, p.y};
  }
  direction = 0;
  currentHeight = 0;
  inTask = false;
  // The list length runs from the top line down to the last child: a last child at y = -10 gives
  // 13.5 and scrolls, one at y = -4 gives 7.5, below 8.25, and stays fixed.
  gameListLength = kListTop - lastElement.y;
  notScrolling = gameListLength < kMinScrollLength;
  mouseOnLine = false;
}

void LauncherController::GoBack() {
  if (inTask) return;
  StartRoutine([this]() { return Return(); });
}

engine::Task<void> LauncherController::Return() {
  inTask = true;
  selectGame = false;
  // The top nodes are switched on first so that they are there while the animations run.
  ShowNodes(startFolder.get(), true);
  const engine::AnimationCurve curve = LauncherCurve();
  FolderController* open = currentFolder.get();
  if (open)
    if (engine::GameObject* title = open->categoriesName.get()) ScaleOut(title->transform(), curve).RunTask().Forget();
  if (engine::GameObject* l = line.get()) Fade(l->transform(), Mode::Out, curve).RunTask().Forget();
  if (engine::GameObject* b = backButton.get()) ScaleOut(b->transform(), curve).RunTask().Forget();
  if (FolderController* start = startFolder.get()) LoadAnimation(start->gameObject(), curve).RunTask().Forget();
  engine::Ref<engine::GameObject> list = open ? ListOf(gamesHolder.get(), open->folderId) : nullptr;
  // Uses the position recorded in the folder's Start, not where it stands now.
  engine::Vector2 dest = open ? Xy(open->startPos) : engine::Vector2(0, 0);
  if (list) co_await GameListUnLoadAnimation(list, curve, dest).RunTask();

  SetShown(line, false);
  SetShown(backButton, false);
  // currentFolder still names the opened folder here, so it is reset to the start folder only at
  // the end.
  ShowNodes(currentFolder.get(), false);
  SetShown(list, false);
  mouseOnLine = false;
  inTask = false;
  currentFolder = startFolder;
}

engine::Task<void> LauncherController::StartGame(FolderController* game) {
  return StartGameRun(engine::Ref<FolderController>(game));
}

engine::Task<void> LauncherController::StartGameRun(engine::Ref<FolderController> game) {
  FolderController* g = game.get();
  if (!g) co_return;
  if (launcher::LessonData* lesson = g->lessonData.get()) {
    co_await LoadBeside(lesson->scenePath, true);
    co_return;
  }
  co_await LoadBeside(g->gamePath, false);
}

engine::Task<void> LauncherController::StartGame(const launcher::LessonData& lessonData) {
  return LoadBeside(lessonData.scenePath, true);
}

// The path is taken by value because the coroutine still needs it after suspending, when the
// caller's string may be gone.
engine::Task<void> LauncherController::LoadBeside(std::string path, bool withProgress) {
  scrolling = false;
  // Busy from the tap until the game's scene is in: a second tap must not load it twice.
  inTask = true;
  // Additive loading keeps the launcher's own scene loaded.
  engine::AsyncOperationPtr op = engine::SceneManager::LoadSceneAsync(path, engine::LoadSceneMode::Additive);
  // With no SceneLoadProgress instance even a lesson load takes the plain wait.
  if (withProgress && SceneLoadProgress::Instance) {
    co_await SceneLoadProgress::Instance->StartLoadingProgress(op);
    co_await engine::Delay(100);
  } else {
    co_await engine::Await(op);
    co_await engine::NextFrame();
  }
  // On failure the launcher stays visible and accepts taps again.
  if (op->failed) {
    engine::Log::Errorf("folder launcher: the game '{}' could not be loaded", path);
    inTask = false;
    co_return;
  }
  // The scene this load placed, whatever else is loaded beside it.
  if (engine::Scene* loaded = op->scene.get()) engine::SceneManager::SetActiveScene(loaded);
  // Released before hiding, so a launcher shown again later is not left busy.
  inTask = false;
  gameObject()->SetActive(false);
}

void LauncherController::Scrolling() {
  const float dt = static_cast<float>(engine::Time::deltaTime());
  engine::Vector3 pos = engine::Input::mousePosition();
  // Half the pointer's vertical move times the frame time: 40 pixels in a 0.02 s frame shift the
  // list by 0.4.
  deltaShift = dt * ((pos.y - currentMousePos.y) * 0.5f);
  // Updated even on frames that return below, so the first frame that scrolls again sees one
  // frame's movement rather than a jump.
  currentMousePos = pos;
  scrolling = engine::Input::GetMouseButton(0);
  if (!selectGame || inTask || notScrolling) return;
  engine::GameObject* list = currentSelectGames.get();
  if (!list) return;
  engine::Transform* t = list->transform();
  if (scrolling) {
    float h = currentHeight + deltaShift;
    // A drag may pass the ends by 3 at the top and 2 at the bottom. A step beyond that is dropped
    // whole, and direction keeps the last accepted step for the glide.
    if (h > -3 && h < gameListLength + 2) {
      currentHeight = h;
      t->setLocalPosition(t->localPosition() + engine::Vector3(0, deltaShift, 0));
      direction = deltaShift;
    }
  } else if (currentHeight < 0) {
    // Springs back at 5 units a second, so a list released at -2 needs about 0.4 s. Zeroing
    // direction stops leftover glide from carrying it on.
    currentHeight += 5 * dt;
    t->setLocalPosition({0, currentHeight, 0});
    direction = 0;
  } else if (currentHeight > gameListLength) {
    currentHeight -= 5 * dt;
    t->setLocalPosition({0, currentHeight, 0});
    direction = 0;
  } else if (std::abs(direction) > dt) {
    // Each frame keeps 95% of the step and takes off dt more: 0.2 at dt 0.02 becomes 0.17. Once
    // the step is no larger than dt the list rests, which also keeps the subtraction from flipping
    // its sign.
    direction = direction * 0.95f - (direction > 0 ? 1.0f : -1.0f) * dt;
    currentHeight += direction;
    t->setLocalPosition(t->localPosition() + engine::Vector3(0, direction, 0));
  }
}

void LauncherController::Reflect(engine::Reflector<LauncherController>& r) {
  // Only the scene references and GoBack are exposed; currentFolder is derived from startFolder in
  // Awake, and the rest is run-time state.
  r.Field("backButton", &LauncherController::backButton)
      .Field("line", &LauncherController::line)
      .Field("gamesHolder", &LauncherController::gamesHolder)
      .Field("startFolder", &LauncherController::startFolder)
      .Method("GoBack", &LauncherController::GoBack);
}

}  // namespace app::legacy_launchers
