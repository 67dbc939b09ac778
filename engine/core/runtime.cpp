/*
 * Advances the game frame by frame and keeps the lists that decide which components run and which
 * objects die. RunStarts takes components from the start queue, calls Start and enters them in the
 * per-hook lists that Step walks. Destroy only queues its object; the queue is carried out after
 * the render phase, while DestroyImmediate acts at once. User hooks can change this shared state
 * in mid-frame, so loops work on swapped-out queues, handle snapshots or a count fixed beforehand.
 */
#include "engine/core/runtime.h"

#include <algorithm>

#include "engine/async/scheduler.h"
#include "engine/core/component.h"
#include "engine/core/destroy_epoch.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/game_object.h"
#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

namespace engine {

namespace {
struct Delayed {
  Ref<Object> object;
  double at;
};
// Components waiting for Start. Every component that goes live passes here, so a push is a
// store and a count; growing is out of line. Not counted as users: only asset handles need it.
class StartQueue {
 public:
  void Push(Component* c) {
    // items_.size() is the capacity here and size_ the number in use, which is why clear() keeps
    // the storage.
    if (size_ == items_.size()) Grow();
    items_[size_++] = detail::SnapshotRef<Component>(c);
  }
  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }
  const detail::SnapshotRef<Component>& operator[](size_t i) const { return items_[i]; }
  void clear() { size_ = 0; }
  void swap(StartQueue& o) noexcept {
    items_.swap(o.items_);
    std::swap(size_, o.size_);
  }

 private:
  // Doubling from one, as a vector's own growth does.
  __attribute__((noinline)) void Grow() {
    items_.resize(items_.empty() ? 1 : items_.size() * 2, detail::SnapshotRef<Component>(nullptr));
  }
  std::vector<detail::SnapshotRef<Component>> items_;
  size_t size_ = 0;
};

struct State {
  StartQueue startQueue;
  // Live components by the hook their type overrides, so a frame visits only those that have
  // work and never asks a component for its type. Null entries are removed after the loops.
  std::vector<Component*> hooks[3];  // handle-guard: components leave the lists in their destructor
  // Set when LeaveHooks blanks an entry, so CompactLive costs nothing in frames where no component
  // left.
  bool hooksDirty = false;
  size_t liveCount = 0;
  std::vector<Ref<Object>> destroyQueue;
  std::vector<Delayed> delayed;
  struct Buried {
    Task<void> task;
    std::shared_ptr<void> callable;  // freed after the coroutine frame that may use it
  };
  std::vector<Buried> graveyard;
  std::vector<std::function<void()>> saveHooks;
  double fixedAccumulator = 0;
  bool paused = false;
};
inline State& S() {
  // Built on first use, so it is ready even for calls made during static initialisation.
  static State s;
  return s;
}
std::vector<std::function<void()>>& ResetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}
}  // namespace

// The values index State::hooks and Component::hookIndex_, and has[] in AddLive must list the
// flags in the same order.
enum Hook { kUpdate, kLateUpdate, kFixedUpdate };

// Closes the gaps in place: [A, null, C] becomes [A, C] and C's index drops from 2 to 1. It must
// run outside the ForHook loops, which would otherwise skip the entries that move.
void Runtime::CompactLive() {
  auto& s = S();
  if (!s.hooksDirty) return;
  for (int h = 0; h < 3; ++h) {
    auto& list = s.hooks[h];
    size_t k = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i];
      if (!c) continue;
      // LeaveHooks blanks the slot by this index, so a stale one would remove another component.
      c->hookIndex_[h] = static_cast<int>(k);
      list[k++] = c;
    }
    list.resize(k);
  }
  s.hooksDirty = false;
}

namespace {

template <int H, class F>
void ForHook(F&& f) {
  auto& list = S().hooks[H];
  const size_t n = list.size();  // components that go live during the loop wait for the next frame
  // Indexing rather than iterators, because f may add components and make the vector reallocate.
  for (size_t i = 0; i < n; ++i) {
    // A component marked for destruction has already left the list (LeaveHooks).
    if (Component* c = list[i]) f(c);
  }
}
}  // namespace

void Runtime::Reset() {
  auto& s = S();
  SceneManager::Reset();  // destroys every object: live lists empty themselves
  s.startQueue.clear();
  for (auto& list : s.hooks) list.clear();
  s.hooksDirty = false;
  s.liveCount = 0;
  s.destroyQueue.clear();
  s.delayed.clear();
  // Destroys the coroutine frames before clear() releases the callables. Left to the Buried
  // destructor, the callable would go first, as members are destroyed in reverse order.
  for (auto& b : s.graveyard) b.task.Destroy();
  s.graveyard.clear();
  s.fixedAccumulator = 0;
  s.paused = false;
  Scheduler::Current().Clear();
  Time::State() = TimeState{};
  for (auto& h : ResetHooks()) h();
}

void Runtime::AddResetHook(std::function<void()> fn) { ResetHooks().push_back(std::move(fn)); }

void Runtime::QueueStart(Component* c) {
  // The flag keeps a component from being queued twice; RunStarts clears it, so one dropped while
  // disabled can be queued again.
  if (c->inStartQueue_) return;
  c->inStartQueue_ = true;
  S().startQueue.Push(c);
}

void Runtime::AddLive(Component* c) {
  if (c->live_ || c->pendingDestroy_) return;
  auto& s = S();
  c->live_ = true;
  ++s.liveCount;
  const TypeInfo* t = c->GetTypeInfo();
  // A type with Update and FixedUpdate joins lists 0 and 2. A component without type info counts
  // as live but joins none.
  const bool has[3] = {t && t->hasUpdate, t && t->hasLateUpdate, t && t->hasFixedUpdate};
  for (int h = 0; h < 3; ++h) {
    if (!has[h]) continue;
    c->hookIndex_[h] = static_cast<int>(s.hooks[h].size());
    s.hooks[h].push_back(c);
  }
}

void Runtime::RemoveLive(Component* c) {
  if (!c->live_) return;
  auto& s = S();
  c->live_ = false;
  --s.liveCount;
  LeaveHooks(c);
}

// Blanks the slots instead of erasing them, since a ForHook loop may be walking the list and the
// other stored indices must stay right. Destroy calls this ahead of RemoveLive; the -1 then makes
// the second call do nothing.
void Runtime::LeaveHooks(Component* c) {
  auto& s = S();
  for (int h = 0; h < 3; ++h) {
    if (c->hookIndex_[h] < 0) continue;
    s.hooks[h][static_cast<size_t>(c->hookIndex_[h])] = nullptr;
    c->hookIndex_[h] = -1;
    s.hooksDirty = true;
  }
}

size_t Runtime::LiveComponentCount() { return S().liveCount; }

void Runtime::Bury(Task<void> routine, std::shared_ptr<void> callable) {
  if (routine.Valid()) S().graveyard.push_back({std::move(routine), std::move(callable)});
}

void Runtime::RunStarts() {
  auto& s = S();
  if (s.startQueue.empty()) return;
  // Components queued by a Start land in the emptied shared queue and wait for the next RunStarts.
  StartQueue q;
  q.swap(s.startQueue);
  for (size_t i = 0; i < q.size(); ++i) {
    const detail::SnapshotRef<Component>& r = q[i];
    Component* c = r.get();
    if (!c) continue;
    c->inStartQueue_ = false;
    if (c->started_ || !c->enabledLive_ || c->pendingDestroy_) continue;
    // Set before the call, so a Start that fails partway is not run again from here.
    c->started_ = true;
    GuardedCall(c, "Start", [c] { c->Start(); });
    // Start may have destroyed or disabled the component, so the handle is tested before c is
    // touched.
    if (r && c->enabledLive_) AddLive(c);
  }
  q.clear();
  if (s.startQueue.empty()) s.startQueue.swap(q);  // keeps the capacity for the next frame
}

void Runtime::Step(double dt) {
  auto& t = Time::State();
  auto& s = S();
  if (dt < 0) dt = 0;
  t.frameCount += 1;
  t.unscaledDeltaTime = dt;
  t.unscaledTime += dt;
  t.realtimeSinceStartup += dt;
  // The cap applies before the scale: dt 0.5 with a maximum of 0.1 and timeScale 2 gives 0.2. The
  // unscaled clocks take the full dt.
  t.deltaTime = std::min(dt, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  FrameHooks::Run(FramePhase::BeginFrame);
  SceneManager::Tick();
  RunStarts();

  // Fixed steps catch up with game time, bounded by the maximum frame delta.
  s.fixedAccumulator += t.deltaTime;
  int steps = 0;
  // With a maximum of 0.1 and a fixed step of 0.04 this is 2 + 1 = 3 steps.
  const int maxSteps = static_cast<int>(t.maximumDeltaTime / t.fixedDeltaTime) + 1;
  // The small tolerance keeps rounding error from pushing a due step into the next frame.
  while (s.fixedAccumulator + 1e-9 >= t.fixedDeltaTime && steps < maxSteps) {
    s.fixedAccumulator -= t.fixedDeltaTime;
    ++steps;
    t.inFixedStep = true;
    t.fixedTime += t.fixedDeltaTime;
    FrameHooks::Run(FramePhase::FixedStep);
    ForHook<kFixedUpdate>([](Component* c) { GuardedCall(c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
    Scheduler::Current().RunFixedPhase();
    t.inFixedStep = false;
  }
  // At the cap, the backlog is cut to one step at most: with 0.88 left and a step of 0.04, 0.04 is
  // kept and the rest dropped, so slow frames do not pile up work.
  if (steps == maxSteps) s.fixedAccumulator = std::min(s.fixedAccumulator, t.fixedDeltaTime);

  FrameHooks::Run(FramePhase::PreUpdate);
  ForHook<kUpdate>([](Component* c) { GuardedCall(c, "Update", [c] { c->Update(); }); });
  Scheduler::Current().RunUpdatePhase();
  FrameHooks::Run(FramePhase::PostUpdate);
  ForHook<kLateUpdate>([](Component* c) { GuardedCall(c, "LateUpdate", [c] { c->LateUpdate(); }); });
  FrameHooks::Run(FramePhase::LateUpdate);
  FrameHooks::Run(FramePhase::Render);

  // Destruction blanks list entries and stops routines, so compacting and emptying the graveyard
  // come after it.
  ProcessDestroyQueue();
  CompactLive();
  for (auto& b : s.graveyard) b.task.Destroy();
  s.graveyard.clear();
  FrameHooks::Run(FramePhase::EndFrame);
}

void Runtime::Destroy(Object* o, double delaySeconds) {
  if (!o || o->IsDestroyed()) return;
  auto& s = S();
  if (delaySeconds > 0) {
    // The object is not marked pending yet, so it keeps running until its time comes.
    s.delayed.push_back({Ref<Object>(o), Time::time() + delaySeconds});
    return;
  }
  if (auto* g = dynamic_cast<GameObject*>(o)) {
    if (g->pendingDestroy_) return;
    g->pendingDestroy_ = true;
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    if (c->pendingDestroy_) return;
    if (c == c->gameObject()->transform()) {
      Log::Error("Destroying the Transform of a game object is not permitted");
      return;
    }
    c->pendingDestroy_ = true;
    LeaveHooks(c);  // no more Update this frame
  }
  // Objects that are neither game objects nor components get here too; DestroyImmediate only logs
  // a warning for them.
  s.destroyQueue.emplace_back(o);
}

void Runtime::ProcessDestroyQueue() {
  auto& s = S();
  double now = Time::time();
  for (auto it = s.delayed.begin(); it != s.delayed.end();) {
    if (now >= it->at) {
      // Without a delay, Destroy never touches s.delayed, so the iterator stays valid; the object
      // joins the queue drained below.
      if (Object* o = it->object.get()) Destroy(o);
      it = s.delayed.erase(it);
    } else {
      ++it;
    }
  }
  // OnDestroy may queue more objects, so this repeats until none are left. Entries that already
  // died with a parent give null and are skipped.
  while (!s.destroyQueue.empty()) {
    std::vector<Ref<Object>> q;
    q.swap(s.destroyQueue);
    for (auto& r : q)
      if (Object* o = r.get()) DestroyImmediate(o);
  }
}

namespace {
// Deactivates the whole subtree, parents first, before any OnDestroy runs; only awake components
// are collected for that call.
void DisableAndNotify(GameObject* g, std::vector<Ref<Component>>& awake) {
  for (const auto& c : g->components()) {
    GameObject::DeactivateComponent(c.get());
    c->StopAllRoutines();
    if (c->awoken()) awake.emplace_back(c.get());
  }
  for (const auto& ch : g->children()) DisableAndNotify(ch.get(), awake);
}
// Flags the whole subtree before anything is freed, so handles to any part of it already read null
// while destructors run.
void MarkDestroyed(GameObject* g) {
  detail::NoteDestroyed();
  g->MarkDestroyedPublic();
  for (const auto& c : g->components()) c->MarkDestroyedPublic();
  for (const auto& ch : g->children()) MarkDestroyed(ch.get());
}
}  // namespace

void Runtime::DestroyImmediate(Object* o) {
  if (!o || o->IsDestroyed()) return;
  if (auto* g = dynamic_cast<GameObject*>(o)) {
    // An OnDestroy hook may itself destroy g; the handle then tests false and g is not touched
    // again.
    Ref<GameObject> ref(g);
    g->pendingDestroy_ = true;
    std::vector<Ref<Component>> awake;
    DisableAndNotify(g, awake);
    for (auto& r : awake)
      if (Component* c = r.get()) GuardedCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    if (!ref) return;
    MarkDestroyed(g);
    g->activeInHierarchy_ = false;
    std::unique_ptr<GameObject> owned = g->DetachFromOwner();
    owned.reset();
    return;
  }
  if (auto* c = dynamic_cast<Component*>(o)) {
    GameObject* g = c->gameObject();
    if (c == g->transform()) return;
    GameObject::DeactivateComponent(c);
    c->StopAllRoutines();
    if (c->awoken()) GuardedCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    auto& comps = g->components_;
    // Searched after OnDestroy, because the hook may have changed the component list.
    auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
    if (it != comps.end()) {
      detail::NoteDestroyed();
      c->MarkDestroyedPublic();
      // Ownership moves out before the erase, so the destructor runs at the end of the block, once
      // the list is consistent again.
      std::unique_ptr<Component> owned = std::move(*it);
      comps.erase(it);
    }
    return;
  }
  Log::Warning("DestroyImmediate: " + o->name() + " is not owned by the object tree");
}

void Runtime::SetPaused(bool p) {
  auto& s = S();
  if (s.paused == p) return;
  s.paused = p;
  // Handles are collected first because the callbacks may create or destroy objects during the
  // walk.
  std::vector<Ref<Component>> all;
  GameObject::ForEachObject(false, [&](GameObject* g) {
    for (const auto& c : g->components())
      if (c->awoken() && c->enabled()) all.emplace_back(c.get());
  });
  for (auto& r : all)
    if (Component* c = r.get()) GuardedCall(c, "OnApplicationPause", [c, p] { c->OnApplicationPause(p); });
  if (p)
    for (auto& h : s.saveHooks) h();
}

bool Runtime::paused() { return S().paused; }

// Unlike SetPaused, this includes disabled components. Save hooks run last, so they see what
// OnApplicationQuit changed.
void Runtime::Quit() {
  std::vector<Ref<Component>> all;
  GameObject::ForEachObject(false, [&](GameObject* g) {
    for (const auto& c : g->components())
      if (c->awoken()) all.emplace_back(c.get());
  });
  for (auto& r : all)
    if (Component* c = r.get()) GuardedCall(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
  for (auto& h : S().saveHooks) h();
}

void Runtime::AddSaveHook(std::function<void()> fn) { S().saveHooks.push_back(std::move(fn)); }

}  // namespace engine
