/*
 * Owns the tree of game objects and their components, and decides when activation hooks run. A
 * parent holds its children and a scene its roots through unique_ptr; parent_, scene_ and
 * transform_ are plain links that must change along with the owner. Attach, SetParent and
 * SetActive all end in PropagateActive, which recomputes activeInHierarchy_ and passes it down
 * through ActivateComponent and DeactivateComponent. Hooks can change the tree in the middle of
 * such a pass, so it compares destroyEpoch and falls back to handles once something has been
 * destroyed. Searches walk the same tree depth first.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/destroy_epoch.h"
#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine {

GameObject::GameObject(const std::string& n, bool rect) {
  name_ = n;
  // Every member of both has an initialiser: made without zeroing them first.
  std::unique_ptr<Component> t(rect ? static_cast<Component*>(new RectTransform) : new Transform);
  t->gameObject_ = this;
  transform_ = static_cast<Transform*>(t.get());
  components_.reserve(2);  // the transform and, mostly, one more
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children first, then components in reverse order, so nothing outlives its owner.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(const std::string& name) { return Attach(CreateDetached(name), nullptr); }

std::unique_ptr<GameObject> GameObject::CreateDetached(const std::string& name, bool rectTransform) {
  return std::unique_ptr<GameObject>(new GameObject(name, rectTransform));
}

GameObject* GameObject::Attach(std::unique_ptr<GameObject> g, GameObject* parent, Scene* scene,
                               bool worldPositionStays) {
  GameObject* raw = g.get();
  // Without a parent the local values are also the world values; they are read before parenting
  // and put back as world position and rotation if worldPositionStays. Scale is left as it is.
  Vector3 wp = raw->transform_->localPosition();
  Quaternion wr = raw->transform_->localRotation();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(g));
    if (worldPositionStays) {
      raw->transform_->setPosition(wp);
      raw->transform_->setRotation(wr);
    }
  } else {
    (scene ? scene : SceneManager::EnsureActiveScene())->AddRoot(std::move(g));
  }
  // Ownership must be settled first, since ParentActive reads parent_ or scene_. Awake and
  // OnEnable may run here, before Attach returns.
  raw->PropagateActive(raw->ParentActive());
  return raw;
}

GameObject* GameObject::GetChild(size_t index) const {
  if (index >= children_.size()) throw std::out_of_range("Transform child out of bounds");
  return children_[index].get();
}

GameObject* GameObject::FindChild(const std::string& n) const {
  for (const auto& c : children_)
    if (c->name_ == n) return c.get();
  return nullptr;
}

// Takes one path segment per turn and looks only among direct children, inactive ones included.
// For "Panel/Title" the slash is at 5, so start becomes 6 and the second turn looks for "Title".
// The first child with a matching name is followed, without trying its namesakes.
GameObject* GameObject::FindPath(const std::string& path) const {
  const GameObject* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    cur = cur->FindChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(cur);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (g == ancestor) return true;
  return false;
}

// Sibling indices are gathered from the object upwards and then reversed: child 1 of root 2 in
// scene 0 gives {0, 2, 1}. Compared lexicographically, a parent's key is a prefix of its
// children's and sorts before them.
std::vector<int> GameObject::HierarchyKey() const {
  std::vector<int> key;
  for (const GameObject* g = this; g; g = g->parent_) key.push_back(g->GetSiblingIndex());
  Scene* s = scene();
  int si = 0;
  for (int i = 0; i < SceneManager::sceneCount(); ++i)
    if (SceneManager::GetSceneAt(i) == s) si = i;
  key.push_back(si);
  std::reverse(key.begin(), key.end());
  return key;
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

GameObject* GameObject::root() {
  GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g;
}

// A root counts as having an active parent only while a scene holds it.
bool GameObject::ParentActive() const {
  if (parent_) return parent_->activeInHierarchy_;
  return scene_ != nullptr;
}

// Moves ownership to the caller and clears the back link, so dropping the result destroys the
// object. Null means that neither a parent nor a scene held it.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  if (parent_) {
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    v.erase(it);
    parent_ = nullptr;
    return self;
  }
  if (scene_) {
    Scene* s = scene_;
    scene_ = nullptr;
    return s->RemoveRoot(this);
  }
  return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ && (newParent || scene_)) return;
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("SetParent: an object cannot become a child of itself or its descendants");
    return;
  }
  // World values and the scene have to be read before detaching, because they depend on the parent
  // chain.
  Vector3 wp = transform_->position();
  Quaternion wr = transform_->rotation();
  Vector3 ws = transform_->lossyScale();
  Scene* targetScene = newParent ? nullptr : scene();
  std::unique_ptr<GameObject> self = DetachFromOwner();
  if (!self) {
    Log::Error("SetParent: the object is not placed anywhere");
    return;
  }
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
  } else {
    if (!targetScene) targetScene = SceneManager::EnsureActiveScene();
    targetScene->AddRoot(std::move(self));
  }
  if (worldPositionStays) {
    transform_->setPosition(wp);
    transform_->setRotation(wr);
    Vector3 ps = parent_ ? parent_->transform_->lossyScale() : Vector3(1, 1, 1);
    // Local scale is world scale divided by the parent's, axis by axis: 4 under a parent of 2
    // becomes 2. A parent axis of 0 keeps the world value instead of dividing by zero.
    auto safe = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_->setLocalScale({safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)});
  }
  transform_->Touch();
  PropagateActive(ParentActive());
}

int GameObject::GetSiblingIndex() const {
  if (parent_) {
    const auto& v = parent_->children_;
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i].get() == this) return static_cast<int>(i);
  }
  if (scene_) return scene_->RootIndex(this);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) {
    if (scene_) scene_->MoveRoot(this, index);
    return;
  }
  auto& v = parent_->children_;
  auto it = std::find_if(v.begin(), v.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  v.erase(it);
  // Clamped against the list without the object, so index is its final place: among three
  // siblings, 5 becomes 2, the last.
  size_t i = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(v.size())));
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(i), std::move(self));
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  PropagateActive(ParentActive());
}

// Repeated calls take no further action: awoken_ lets Awake run once, even on a disabled
// component, and enabledLive_ lets OnEnable run once per enabling. A component that has already
// started goes to AddLive, any other to QueueStart.
void GameObject::ActivateComponent(Component* c) {
  const TypeInfo* type = c->GetTypeInfo();
  if (type && !type->hasAwake && !type->hasOnEnable) {
    // Nothing runs here, so nothing can change meanwhile: the flags and the start queue only.
    if (!c->awoken_) {
      c->awoken_ = true;
      if (!c->gameObject_->activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->enabledLive_ && !c->pendingDestroy_) {
      c->enabledLive_ = true;
      if (c->started_)
        Runtime::AddLive(c);
      else
        Runtime::QueueStart(c);
    }
    return;
  }
  // Out of line, so the path above keeps a small frame.
  struct WithHooks {
    __attribute__((noinline)) static void Run(Component* c) {
      const uint64_t epoch = detail::destroyEpoch;
      detail::SnapshotRef<Component> ref(c);
      // The handle is asked only when a hook took something down.
      auto gone = [&] { return detail::destroyEpoch != epoch && !ref; };
      if (!c->awoken_) {
        // Set before the call, so that an activation started from inside Awake does not run it
        // again.
        c->awoken_ = true;
        GuardedCall(c, "Awake", [c] { c->Awake(); });
        if (gone() || !c->gameObject_->activeInHierarchy_) return;  // Awake may deactivate or destroy
      }
      if (c->enabled_ && !c->enabledLive_ && !c->pendingDestroy_) {
        c->enabledLive_ = true;
        GuardedCall(c, "OnEnable", [c] { c->OnEnable(); });
        if (gone()) return;
        // OnEnable may have disabled the component again; DeactivateComponent has then cleared
        // enabledLive_, and listing it here would undo that.
        if (c->enabledLive_) {
          if (c->started_)
            Runtime::AddLive(c);
          else
            Runtime::QueueStart(c);
        }
      }
    }
  };
  WithHooks::Run(c);
}

void GameObject::DeactivateComponent(Component* c) {
  // Lets OnDisable run only after an OnEnable; clearing the flag before the hook also keeps a
  // nested call from delivering it twice.
  if (!c->enabledLive_) return;
  c->enabledLive_ = false;
  Runtime::RemoveLive(c);
  c->StopAllRoutines();
  GuardedCall(c, "OnDisable", [c] { c->OnDisable(); });
}

namespace {
// What PropagateActive holds while hooks run: the pointer, good while nothing has been destroyed
// since it was taken, and a handle to ask once something has.
template <class T>
struct Held {
  T* p;  // handle-guard: within one activation pass
  detail::SnapshotRef<T> ref;
  // An object destroyed before the snapshot would not show as a change of epoch, so its pointer
  // starts out null.
  explicit Held(T* t) : p(t->IsDestroyed() ? nullptr : t), ref(t) {}
};
// Kept in one growing stack: each call uses the part above where it started and gives it back
// on return, so a frame of activations allocates nothing.
template <class T>
class SnapshotStack {
 public:
  explicit SnapshotStack(std::vector<Held<T>>& s) : s_(s), base_(s.size()), epoch_(detail::destroyEpoch) {}
  // Nested passes finish in reverse order of starting, so everything above base_ belongs to this
  // one.
  ~SnapshotStack() { s_.erase(s_.begin() + static_cast<std::ptrdiff_t>(base_), s_.end()); }
  SnapshotStack(const SnapshotStack&) = delete;
  SnapshotStack& operator=(const SnapshotStack&) = delete;
  void Push(T* t) { s_.emplace_back(t); }
  size_t size() const { return s_.size() - base_; }
  // Null once the object is gone.
  T* at(size_t i) const {
    // Looked up by index each time, because a nested pass may grow the vector and move its
    // elements.
    const Held<T>& h = s_[base_ + i];
    return detail::destroyEpoch == epoch_ ? h.p : h.ref.get();
  }

 private:
  std::vector<Held<T>>& s_;
  size_t base_;
  uint64_t epoch_;
};
std::vector<Held<Component>>& ComponentSnapshots() {
  static std::vector<Held<Component>> v;
  return v;
}
std::vector<Held<GameObject>>& ChildSnapshots() {
  static std::vector<Held<GameObject>> v;
  return v;
}
}  // namespace

void GameObject::PropagateActive(bool parentActive) {
  bool now = activeSelf_ && parentActive && !pendingDestroy_;
  // Children follow this object's effective state, so the walk ends here if that is unchanged. An
  // object set active under an inactive parent still computes false and runs no hooks.
  if (now == activeInHierarchy_) return;
  // Written before any hook runs, so hooks and nested calls see the new state.
  activeInHierarchy_ = now;
  const uint64_t epoch = detail::destroyEpoch;
  detail::SnapshotRef<GameObject> self(this);
  auto selfGone = [&] { return detail::destroyEpoch != epoch && !self; };
  // Hooks may add, remove or destroy components and children. Components leave the list only by
  // being destroyed, and one added is activated as it is added, so while nothing has been
  // destroyed the list walks by index.
  const size_t count = components_.size();
  size_t i = 0;
  for (; i < count && detail::destroyEpoch == epoch; ++i) {
    if (activeInHierarchy_ != now) return;  // a hook flipped us again; that call finished the job
    Component* c = components_[i].get();
    if (now)
      ActivateComponent(c);
    else
      DeactivateComponent(c);
  }
  if (selfGone()) return;
  if (i < count) {
    // Something was destroyed: the rest from the list as it is now, through handles. Those
    // already done take no action.
    SnapshotStack<Component> comps(ComponentSnapshots());
    for (auto& c : components_) comps.Push(c.get());
    for (size_t k = 0; k < comps.size(); ++k) {
      Component* c = comps.at(k);
      if (!c || c->gameObject_ != this) continue;
      if (activeInHierarchy_ != now) return;
      if (now)
        ActivateComponent(c);
      else
        DeactivateComponent(c);
      if (!self) return;
    }
  }
  if (children_.empty()) return;
  // Children may also move or change places: they are visited as they were here.
  SnapshotStack<GameObject> kids(ChildSnapshots());
  for (auto& ch : children_) kids.Push(ch.get());
  for (size_t k = 0; k < kids.size(); ++k) {
    GameObject* g = kids.at(k);
    // The current flag is passed rather than now, in case a hook flipped it. A child that has
    // since moved to another parent is left to the pass which that move started.
    if (g && g->parent_ == this) g->PropagateActive(activeInHierarchy_);
    if (selfGone()) return;
  }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create || !type.IsA(Component::StaticType())) {
    Log::Error("AddComponent: " + type.name + " is not a component type that can be created");
    return nullptr;
  }
  std::unique_ptr<Reflectable> made = type.create();
  return AddComponentInstance(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> c) {
  const TypeInfo* type = c->GetTypeInfo();  // cheaper than a dynamic_cast on every added component
  if (type && type->IsA(Transform::StaticType())) {
    // A second placement component replaces the first (a RectTransform for UI).
    ReplaceTransform(std::move(c));
    return transform_;
  }
  Component* raw = c.get();
  raw->gameObject_ = this;
  // Listed before activation, so Awake and OnEnable can already find the component through the
  // object.
  components_.push_back(std::move(c));
  if (activeInHierarchy_) ActivateComponent(raw);
  return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Component> t) {
  auto* nt = static_cast<Transform*>(t.get());
  nt->gameObject_ = this;
  // Copied before components_[0] is overwritten, which frees the old transform; pointers to it are
  // invalid afterwards. The placement component stays in slot 0, where the constructor put the
  // first one.
  nt->localPosition_ = transform_->localPosition_;
  nt->localRotation_ = transform_->localRotation_;
  nt->localScale_ = transform_->localScale_;
  transform_ = nt;
  components_[0] = std::move(t);
}

Component* GameObject::GetComponentByType(const TypeInfo& type) const {
  for (const auto& c : components_) {
    const TypeInfo* t = c->GetTypeInfo();
    // The first match in list order wins, derived types included; a component marked for
    // destruction is passed over.
    if (t && t->IsA(type) && !c->pendingDestroy_) return c.get();
  }
  return nullptr;
}

void GameObject::ForEachInSubtree(const std::function<void(GameObject*)>& fn, bool includeInactive) {
  // An inactive object hides its whole subtree unless includeInactive is set. The loop below reads
  // the size again each turn, so children that fn appends are visited too.
  if (!includeInactive && !activeInHierarchy_) return;
  fn(this);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInSubtree(fn, includeInactive);
}

void GameObject::ForEachObject(bool includeInactive, const std::function<void(GameObject*)>& fn) {
  for (int i = 0; i < SceneManager::sceneCount(); ++i) {
    Scene* s = SceneManager::GetSceneAt(i);
    for (GameObject* g : s->GetRootGameObjects())
      if (!g->pendingDestroy_) g->ForEachInSubtree(fn, includeInactive);
  }
}

GameObject* GameObject::Find(const std::string& name) {
  GameObject* found = nullptr;
  if (name.find('/') != std::string::npos) {
    bool rooted = name[0] == '/';
    std::string path = rooted ? name.substr(1) : name;
    // "/A/B/C" gives first "A" and rest "B/C"; the leading slash limits A to root objects,
    // otherwise it may sit at any depth. If one A lacks an active match for the rest, later ones
    // are tried.
    std::string first = path.substr(0, path.find('/'));
    std::string rest = path.substr(path.find('/') + 1);
    ForEachObject(false, [&](GameObject* g) {
      if (found || g->name_ != first || (rooted && g->parent_)) return;
      GameObject* x = g->FindPath(rest);
      if (x && x->activeInHierarchy_) found = x;
    });
    return found;
  }
  ForEachObject(false, [&](GameObject* g) {
    // The walk has no early exit, so the first hit is kept and later ones are ignored.
    if (!found && g->name_ == name) found = g;
  });
  return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  GameObject* found = nullptr;
  ForEachObject(false, [&](GameObject* g) {
    if (!found && g->tag_ == tag) found = g;
  });
  return found;
}

// Results come scene by scene with parents before their children; only active objects are listed,
// and the vector is empty when none match.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  ForEachObject(false, [&](GameObject* g) {
    if (g->tag_ == tag) out.push_back(g);
  });
  return out;
}

}  // namespace engine
