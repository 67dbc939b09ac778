/*
 * Owns a scene's root objects in a slot list where removal leaves a null hole. Each root stores
 * its own slot, so finding it needs no search. Whatever moves entries must therefore update
 * rootSlot_, and whatever reads the list must skip holes.
 */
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
  out.reserve(rootCount());
  for (const auto& r : roots_)
    if (r) out.push_back(r.get());
  return out;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> g, int index) {
  GameObject* raw = g.get();
  raw->scene_ = this;
  raw->parent_ = nullptr;
  if (index < 0 || static_cast<size_t>(index) >= rootCount()) {
    raw->rootSlot_ = roots_.size();
    roots_.push_back(std::move(g));
    return raw;
  }
  // With slots [A, hole, B], index 1 means "before B". Squeezing out the hole first makes the live
  // index and the slot agree.
  Compact();
  roots_.insert(roots_.begin() + index, std::move(g));
  for (size_t i = static_cast<size_t>(index); i < roots_.size(); ++i) roots_[i]->rootSlot_ = i;
  return raw;
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* g) {
  const size_t slot = g->rootSlot_;
  if (slot >= roots_.size() || roots_[slot].get() != g) return nullptr;
  std::unique_ptr<GameObject> out = std::move(roots_[slot]);
  ++holes_;
  while (!roots_.empty() && !roots_.back()) {
    roots_.pop_back();
    --holes_;
  }
  // 17 holes in 33 slots trigger this (34 > 33); 17 in 34 do not.
  if (holes_ > 16 && holes_ * 2 > roots_.size()) Compact();
  out->scene_ = nullptr;
  return out;
}

void Scene::Compact() {
  if (holes_ == 0) return;
  size_t k = 0;
  for (auto& r : roots_) {
    if (!r) continue;
    r->rootSlot_ = k;
    roots_[k++] = std::move(r);
  }
  roots_.resize(k);
  holes_ = 0;
}

int Scene::RootIndex(const GameObject* g) const {
  const size_t slot = g->rootSlot_;
  if (slot >= roots_.size() || roots_[slot].get() != g) return -1;
  if (holes_ == 0) return static_cast<int>(slot);
  int index = 0;
  for (size_t i = 0; i < slot; ++i) index += roots_[i] ? 1 : 0;
  return index;
}

// The index counts positions after the removal: moving A to 2 in [A, B, C] gives [B, C, A].
// Negative values go to the front, unlike in AddRoot.
void Scene::MoveRoot(GameObject* g, int index) {
  auto owned = RemoveRoot(g);
  if (!owned) return;
  index = std::clamp(index, 0, static_cast<int>(rootCount()));
  AddRoot(std::move(owned), index);
}

}  // namespace engine
