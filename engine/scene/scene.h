#pragma once
// A loaded scene: the root objects that live and die with it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;

class Scene final : public Object {
 public:
  explicit Scene(std::string sceneName, std::string scenePath = "", int index = -1);
  ~Scene() override;

  const std::string& path() const { return path_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  size_t rootCount() const { return roots_.size() - holes_; }
  std::vector<GameObject*> GetRootGameObjects() const;

  // Takes a root object; `index` < 0 appends.
  GameObject* AddRoot(std::unique_ptr<GameObject> g, int index = -1);
  std::unique_ptr<GameObject> RemoveRoot(GameObject* g);
  int RootIndex(const GameObject* g) const;
  void MoveRoot(GameObject* g, int index);

 private:
  friend class SceneManager;
  void Compact();
  std::string path_;
  int buildIndex_ = -1;
  bool loaded_ = false;
  // A root that leaves leaves a hole, so tearing down many roots one by one stays linear; each
  // root knows its slot. Holes are squeezed out once they are half the list, or before an
  // insertion in the middle.
  std::vector<std::unique_ptr<GameObject>> roots_;
  size_t holes_ = 0;
};

}  // namespace engine
