#pragma once
// The object tree. A game object owns its components (the first is always its Transform) and
// its children; a root object belongs to a scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/cached_cast.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Scene;
class Transform;

using ComponentList = std::vector<std::unique_ptr<Component>, ObjectAllocator<std::unique_ptr<Component>>>;
using ChildList = std::vector<std::unique_ptr<GameObject>, ObjectAllocator<std::unique_ptr<GameObject>>>;

class GameObject final : public Object {
 public:
  // A new active object at the root of the active scene, at the world origin.
  static GameObject* Create(const std::string& name = "New Game Object");
  // A new object in no scene, inactive in the hierarchy until placed (loaders, Instantiate).
  static std::unique_ptr<GameObject> CreateDetached(const std::string& name, bool rectTransform = false);
  // Places a detached object under `parent`, or at the root of `scene` (the active one when null).
  static GameObject* Attach(std::unique_ptr<GameObject> g, GameObject* parent, Scene* scene = nullptr,
                            bool worldPositionStays = false);
  ~GameObject() override;

  // Hierarchy.
  Transform* transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t index) const;
  GameObject* FindChild(const std::string& name) const;      // direct children only
  GameObject* FindPath(const std::string& path) const;       // "a/b/c" below this object
  const ChildList& children() const { return children_; }
  // Reparents; null parent moves the object to its scene's root.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsChildOf(const GameObject* ancestor) const;  // self counts
  // Scene index, then sibling indices from the root down: sorts like a hierarchy walk.
  std::vector<int> HierarchyKey() const;
  Scene* scene() const;
  GameObject* root();

  // Activation.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  // Components.
  Component* AddComponent(const TypeInfo& type);
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponentInstance(std::make_unique<T>()));
  }
  Component* AddComponentInstance(std::unique_ptr<Component> c);
  const ComponentList& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = CachedCast<T>(c.get()); t && !c->pendingDestroy_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = CachedCast<T>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
    return out;
  }
  Component* GetComponentByType(const TypeInfo& type) const;
  // Self first, then children depth-first in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // Nearest on self or an ancestor.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* g = this; g; g = g->parent_) {
      if (!includeInactive && !g->activeInHierarchy_) continue;
      if (T* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  // Scene-wide, over every loaded scene in hierarchy order.
  static GameObject* Find(const std::string& name);  // active objects only; "a/b" paths too
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachObject(includeInactive, [&](GameObject* g) {
      if (!found) found = g->GetComponent<T>();
    });
    return found;
  }
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachObject(includeInactive, [&](GameObject* g) {
      for (T* t : g->GetComponents<T>()) out.push_back(t);
    });
    return out;
  }
  static void ForEachObject(bool includeInactive, const std::function<void(GameObject*)>& fn);

  bool pendingDestroy() const { return pendingDestroy_; }

  // Lifecycle delivery (used by components and the runtime).
  static void ActivateComponent(Component* c);
  static void DeactivateComponent(Component* c);

 private:
  friend class Runtime;
  friend class Scene;
  friend class SceneManager;
  friend class Instantiator;
  friend class Transform;
  GameObject(const std::string& name, bool rect);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& ch : children_) ch->CollectInChildren(out, includeInactive);
  }
  void PropagateActive(bool parentActive);
  bool ParentActive() const;
  std::unique_ptr<GameObject> DetachFromOwner();
  void ReplaceTransform(std::unique_ptr<Component> t);
  void ForEachInSubtree(const std::function<void(GameObject*)>& fn, bool includeInactive);

  Transform* transform_ = nullptr;  // handle-guard: owned by components_
  GameObject* parent_ = nullptr;  // handle-guard: owner link, the parent outlives its children
  Scene* scene_ = nullptr;  // roots only; children ask their root; handle-guard: owner link, the scene outlives its roots
  size_t rootSlot_ = 0;     // roots only: where the scene keeps it
  ComponentList components_;
  ChildList children_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool pendingDestroy_ = false;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool i) const { return gameObject_->GetComponentInChildren<T>(i); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool i) const { return gameObject_->GetComponentsInChildren<T>(i); }
template <class T> T* Component::GetComponentInParent(bool i) const { return gameObject_->GetComponentInParent<T>(i); }

}  // namespace engine
