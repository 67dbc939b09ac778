#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

Scene::Scene(std::string sceneName, std::string scenePath, int index) : path_(std::move(scenePath)), buildIndex_(index) {
  name_ = std::move(sceneName);
}

Scene::~Scene() { roots_.clear(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> g, int index) {
  GameObject* raw = g.get();
  raw->scene_ = this;
  raw->parent_ = nullptr;
  if (index < 0 || static_cast<size_t>(index) >= roots_.size())
    roots_.push_back(std::move(g));
  else
    roots_.insert(roots_.begin() + index, std::move(g));
  return raw;
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* g) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [g](const auto& p) { return p.get() == g; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  roots_.erase(it);
  out->scene_ = nullptr;
  return out;
}

int Scene::RootIndex(const GameObject* g) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i].get() == g) return static_cast<int>(i);
  return -1;
}

void Scene::MoveRoot(GameObject* g, int index) {
  auto owned = RemoveRoot(g);
  if (!owned) return;
  index = std::clamp(index, 0, static_cast<int>(roots_.size()));
  AddRoot(std::move(owned), index);
}

}  // namespace engine
