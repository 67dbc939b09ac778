/*
 * Keeps the placed scenes and works through queued loads and unloads. The async calls queue a
 * request and hand back its operation; Tick does the work. A load takes two Ticks: one builds the
 * scene from its file, a later one places it, wakes its objects and tells the listeners.
 * Everything shares one State that owns the placed scenes, so a raw scene pointer is good only
 * until that scene is destroyed. A scene builder must be installed before a load can succeed.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/asset_use.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {
struct PendingLoad {
  AsyncOperationPtr op;
  std::string path;
  int buildIndex = -1;
  LoadSceneMode mode = LoadSceneMode::Single;
  // Filled by the first stage and moved into the scene list on activation. Until then the lookups
  // by name and index do not find it.
  std::unique_ptr<Scene> built;
  int stage = 0;  // 0: read the file next frame, 1: waiting for activation
};
struct PendingUnload {
  AsyncOperationPtr op;
  Ref<Scene> scene;
};
struct State {
  std::vector<std::string> buildList;
  std::vector<std::unique_ptr<Scene>> scenes;
  Scene* active = nullptr;  // handle-guard: one of `scenes`, cleared when it unloads
  SceneManager::SceneBuilder builder;
  std::vector<PendingLoad> loads;
  std::vector<PendingUnload> unloads;
  std::vector<std::function<void(Scene*, LoadSceneMode)>> loadedListeners;
};
State& S() {
  static State s;
  return s;
}

// Cuts at the first dot, not the last, so "levels/Intro.scene.json" gives "Intro".
std::string StemOf(const std::string& path) {
  std::string stem = std::filesystem::path(path).filename().string();
  auto dot = stem.find('.');
  return dot == std::string::npos ? stem : stem.substr(0, dot);
}

// Destroys the roots first, then takes the scene out of the list and frees it. If it was active,
// the first remaining scene takes over, or none.
void DestroyScene(Scene* s) {
  // As handles: one root's OnDestroy may destroy another root first.
  std::vector<detail::SnapshotRef<GameObject>> roots;
  for (GameObject* g : s->GetRootGameObjects()) roots.emplace_back(g);
  for (const auto& r : roots)
    if (GameObject* g = r.get()) Runtime::DestroyImmediate(g);
  auto& st = S();
  auto it = std::find_if(st.scenes.begin(), st.scenes.end(), [s](const auto& p) { return p.get() == s; });
  AssetUse::SceneUnloaded(s->GetInstanceID());
  if (it != st.scenes.end()) {
    (*it)->MarkDestroyedPublic();
    // Ownership leaves the list before the erase, so the scene's destructor runs when the list no
    // longer has an entry for it. After this block `s` may only be compared, not read.
    std::unique_ptr<Scene> owned = std::move(*it);
    st.scenes.erase(it);
  }
  if (st.active == s) st.active = st.scenes.empty() ? nullptr : st.scenes.front().get();
}
}  // namespace

void SceneManager::SetBuildList(std::vector<std::string> scenePaths) { S().buildList = std::move(scenePaths); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().buildList.size()); }
std::string SceneManager::GetScenePathByBuildIndex(int index) {
  auto& b = S().buildList;
  return index >= 0 && static_cast<size_t>(index) < b.size() ? b[static_cast<size_t>(index)] : "";
}
// The first match wins: when two files share a stem, the stem finds the earlier one and the full
// path is needed for the other.
int SceneManager::GetBuildIndexByName(const std::string& name) {
  auto& b = S().buildList;
  for (size_t i = 0; i < b.size(); ++i)
    if (StemOf(b[i]) == name || b[i] == name) return static_cast<int>(i);
  return -1;
}
void SceneManager::SetSceneBuilder(SceneBuilder builder) { S().builder = std::move(builder); }

Scene* SceneManager::GetActiveScene() { return S().active; }
bool SceneManager::SetActiveScene(Scene* s) {
  if (!s || !s->isLoaded()) return false;
  S().active = s;
  return true;
}
int SceneManager::sceneCount() { return static_cast<int>(S().scenes.size()); }
Scene* SceneManager::GetSceneAt(int index) {
  auto& v = S().scenes;
  return index >= 0 && static_cast<size_t>(index) < v.size() ? v[static_cast<size_t>(index)].get() : nullptr;
}
Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : S().scenes)
    if (s->name() == name) return s.get();
  return nullptr;
}

// Marks the scene loaded by hand because it does not pass through Tick. A later Single load
// destroys it like the others.
Scene* SceneManager::EnsureActiveScene() {
  auto& st = S();
  if (st.active) return st.active;
  auto s = std::make_unique<Scene>("Untitled");
  s->loaded_ = true;
  st.active = s.get();
  st.scenes.push_back(std::move(s));
  return st.active;
}

// An index outside the build list fails at once: the operation comes back already done and nothing
// is queued.
AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  std::string path = GetScenePathByBuildIndex(buildIndex);
  if (path.empty()) {
    op->failed = true;
    op->isDone = true;
    op->error = "Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it is not in the build list";
    Log::Error(op->error);
    return op;
  }
  PendingLoad p;
  p.op = op;
  p.path = path;
  p.buildIndex = buildIndex;
  p.mode = mode;
  S().loads.push_back(std::move(p));
  return op;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  int index = GetBuildIndexByName(name);
  if (index < 0) {
    auto op = std::make_shared<AsyncOperation>();
    op->failed = true;
    op->isDone = true;
    op->error = "Scene '" + name + "' couldn't be loaded because it is not in the build list";
    Log::Error(op->error);
    return op;
  }
  return LoadSceneAsync(index, mode);
}

// With no other load queued, the first Tick builds the scene and the second activates it. These
// Ticks also carry out unloads and loads that were already waiting.
bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  auto op = LoadSceneAsync(name, mode);
  // Run this load's stages now instead of over the next frames.
  for (int guard = 0; guard < 3 && !op->isDone; ++guard) Tick();
  return !op->failed;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* s) {
  auto op = std::make_shared<AsyncOperation>();
  if (!s || sceneCount() <= 1) {
    op->failed = true;
    op->isDone = true;
    op->error = "Unloading the last loaded scene is not supported";
    Log::Warning(op->error);
    return op;
  }
  // Held as a handle because the scene may be destroyed before the next Tick; the operation is
  // then still marked done.
  S().unloads.push_back({op, Ref<Scene>(s)});
  return op;
}

void SceneManager::AddSceneLoadedListener(std::function<void(Scene*, LoadSceneMode)> fn) {
  S().loadedListeners.push_back(std::move(fn));
}

// Unloads run before loads. A failed load is dropped and the next one tried in the same call, but
// building or activating a scene ends the call, so one Tick does at most one of these.
void SceneManager::Tick() {
  auto& st = S();
  AssetUse::Tick();
  for (auto& u : st.unloads) {
    if (Scene* s = u.scene.get()) DestroyScene(s);
    u.op->progress = 1;
    u.op->isDone = true;
  }
  st.unloads.clear();

  // Loads complete in request order; one that waits for activation holds the ones behind it.
  while (!st.loads.empty()) {
    PendingLoad& p = st.loads.front();
    if (p.stage == 0) {
      p.stage = 1;
      std::unique_ptr<Scene> built;
      std::string error;
      if (!st.builder) {
        error = "No scene builder installed";
      } else {
        // A builder may report failure by throwing or by returning null; both end as an error on
        // the operation, with the current scenes untouched.
        try {
          built = st.builder(p.path, p.buildIndex);
        } catch (const std::exception& e) {
          error = e.what();
        }
        if (!built && error.empty()) error = "Scene file could not be read: " + p.path;
      }
      if (!built) {
        p.op->failed = true;
        p.op->error = error;
        p.op->isDone = true;
        Log::Error("Loading scene " + p.path + " failed: " + error);
        st.loads.erase(st.loads.begin());
        continue;
      }
      p.built = std::move(built);
      p.op->progress = 0.9f;
      return;  // activation happens on a later frame
    }
    if (!p.op->allowSceneActivation) return;
    // `p` refers into the vector, so the entry must be moved out before the erase shifts the ones
    // behind it.
    PendingLoad done = std::move(p);
    st.loads.erase(st.loads.begin());
    if (done.mode == LoadSceneMode::Single) {
      // DestroyScene erases from st.scenes, so the loop needs its own copy of the pointers. The
      // new scene is not in the list yet and survives.
      std::vector<Scene*> old;
      for (auto& s : st.scenes) old.push_back(s.get());
      for (Scene* s : old) DestroyScene(s);
    }
    Scene* s = done.built.get();
    s->loaded_ = true;
    st.scenes.push_back(std::move(done.built));
    // An additive load leaves the active scene alone unless there is none.
    if (done.mode == LoadSceneMode::Single || !st.active) st.active = s;
    // Awake and OnEnable for the new objects, root by root.
    std::vector<Ref<GameObject>> roots;
    // Handles, because waking one root may destroy a later one.
    for (GameObject* g : s->GetRootGameObjects()) roots.emplace_back(g);
    for (auto& r : roots)
      if (GameObject* g = r.get()) g->PropagateActive(true);
    done.op->progress = 1;
    // Set before isDone, so code that sees the operation done also finds its scene.
    done.op->scene = s;
    done.op->isDone = true;
    for (auto& l : st.loadedListeners) l(s, done.mode);
    return;
  }
}

// Keeps the build list and the scene builder, so loading works again afterwards. The loop ends
// because DestroyScene removes each scene from the list.
void SceneManager::Reset() {
  auto& st = S();
  st.loads.clear();
  st.unloads.clear();
  while (!st.scenes.empty()) DestroyScene(st.scenes.back().get());
  st.active = nullptr;
  st.loadedListeners.clear();
  AssetUse::Reset();
}

}  // namespace engine
