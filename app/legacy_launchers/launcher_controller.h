#pragma once
// The folder launcher: a tree of folders in a 2D world. Tapping a folder zooms into it and shows
// its game list, which scrolls by dragging with inertia; tapping a game loads its scene beside
// the launcher and makes it the active scene; back zooms out to the top.
#include <string>

#include "app/launcher/lesson_data.h"
#include "app/legacy_launchers/folder_controller.h"
#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/scene/async_operation.h"

namespace app::legacy_launchers {

class LauncherController : public engine::Behaviour {
  KL_COMPONENT(LauncherController, engine::Behaviour)

 public:
  static inline engine::Ref<LauncherController> Instance;

  // The shortest list that scrolls, and the rubber band beyond both ends.
  static constexpr float kListTop = 3.5f;
  static constexpr float kMinScrollLength = 8.25f;

  bool mouseOnLine = false;
  engine::Ref<engine::GameObject> backButton;
  engine::Ref<engine::GameObject> currentSelectGames;
  engine::Ref<engine::GameObject> line;
  engine::Ref<FolderController> gamesHolder;
  engine::Ref<FolderController> startFolder;
  engine::Ref<FolderController> currentFolder;
  bool inTask = false;
  bool selectGame = false;
  bool scrolling = false;
  bool notScrolling = false;
  float direction = 0;
  float currentHeight = 0;
  float deltaShift = 0;
  engine::Vector3 currentMousePos{0, 0, 0};
  engine::Vector2 lastElement{0, 0};
  float gameListLength = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void MoveToFolder(bool isGame, FolderController* folder);
  void GoBack();
  engine::Task<void> StartGame(FolderController* game);
  engine::Task<void> StartGame(const launcher::LessonData& lessonData);
  void Scrolling();

  static void Reflect(engine::Reflector<LauncherController>& r);

 private:
  engine::Task<void> OpenFolder(engine::Ref<FolderController> folder);
  engine::Task<void> StartGameRun(engine::Ref<FolderController> game);
  engine::Task<void> Return();
  // Loads `path` beside the launcher; the loaded scene becomes active and the launcher hides.
  engine::Task<void> LoadBeside(std::string path, bool withProgress);
};

}  // namespace app::legacy_launchers
