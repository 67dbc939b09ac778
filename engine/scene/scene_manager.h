#pragma once
// Scenes by build index and by name; single and additive loads, asynchronous with progress.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/async_operation.h"
#include "engine/scene/scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  // Scene files of the build, index 0 first (the start scene). A name is the file's stem.
  static void SetBuildList(std::vector<std::string> scenePaths);
  static int sceneCountInBuildSettings();
  static std::string GetScenePathByBuildIndex(int index);
  static int GetBuildIndexByName(const std::string& name);

  // Builds a scene from a file. Installed by the content loader; replaceable in tests.
  using SceneBuilder = std::function<std::unique_ptr<Scene>(const std::string& path, int buildIndex)>;
  static void SetSceneBuilder(SceneBuilder builder);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* s);
  static int sceneCount();
  static Scene* GetSceneAt(int index);
  static Scene* GetSceneByName(const std::string& name);

  // Loads over the next frames; the operation fails (and nothing changes) when the scene is
  // unknown or its file is refused.
  static AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Same, but at once.
  static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperationPtr UnloadSceneAsync(Scene* s);

  // Called when a scene's objects have been placed (before their first frame).
  static void AddSceneLoadedListener(std::function<void(Scene*, LoadSceneMode)> fn);

  // Internal: frame-loop step of pending loads; reset.
  static void Tick();
  static void Reset();
  // The untitled scene that objects go to before any scene has loaded.
  static Scene* EnsureActiveScene();
};

}  // namespace engine
