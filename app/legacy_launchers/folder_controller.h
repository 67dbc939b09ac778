#pragma once
// A node of the folder launcher's tree: a folder, a game list or a game. A press and release
// opens it unless the pointer travelled too far for its time (a drag).
#include <string>
#include <vector>

#include "app/launcher/lesson_data.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/events/mouse_messages.h"

namespace app::legacy_launchers {

class FolderController : public engine::Behaviour, public engine::IMouseMessages {
  KL_COMPONENT(FolderController, engine::Behaviour)

 public:
  // A release opens the node while timer x travel stays at or below this.
  static constexpr float kTapLimit = 2;

  engine::Ref<engine::GameObject> categoriesName;
  engine::Vector3 startPos{0, 0, 0};
  int folderId = 0;
  std::string gamePath;
  // A game entry naming its lesson starts it behind the load progress, in place of `gamePath`.
  engine::Ref<launcher::LessonData> lessonData;
  bool isGame = false;
  std::vector<engine::Ref<FolderController>> innerFolders;
  engine::Vector3 distance{0, 0, 0};
  bool mouseDown = false;
  engine::Vector3 lastFrameMousePos{0, 0, 0};
  float timer = 0;  // tenths of a second since the press

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

  static void Reflect(engine::Reflector<FolderController>& r);
};

}  // namespace app::legacy_launchers
