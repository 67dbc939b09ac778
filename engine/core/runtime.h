#pragma once
// The frame loop and the lifecycle bookkeeping behind it: which components wait for Start,
// which get Update, what is destroyed at the end of the frame.
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/object.h"

namespace engine {

class Component;
class GameObject;

class Runtime {
 public:
  // Drops every scene, wait and lifecycle list and restarts the clocks (a fresh process, for
  // tests and for start-up).
  static void Reset();

  // One frame of `dt` seconds of real time. The headless host steps it with simulated time;
  // the desktop host with the measured frame time.
  static void Step(double dt);

  // Application lifecycle, delivered to every awake component on an active object.
  static void SetPaused(bool paused);
  static bool paused();
  static void Quit();
  // Called after OnApplicationPause(true) and on quit (preference store saves, for one).
  // Services register once; Reset keeps them.
  static void AddSaveHook(std::function<void()> fn);
  // Run by Reset after the scenes are gone: services put their process-wide state back
  // (screen size, sorting layers). Register once, at start-up.
  static void AddResetHook(std::function<void()> fn);

  // Destruction.
  static void Destroy(Object* o, double delaySeconds = 0);
  static void DestroyImmediate(Object* o);

  // Internal bookkeeping used by game objects and components.
  static void QueueStart(Component* c);
  static void AddLive(Component* c);
  static void RemoveLive(Component* c);
  // Stopped routines are freed at the end of the frame, outside any running coroutine.
  static void Bury(Task<void> routine, std::shared_ptr<void> callable = {});
  static size_t LiveComponentCount();

 private:
  static void LeaveHooks(Component* c);
  static void RunStarts();
  static void CompactLive();
  static void ProcessDestroyQueue();
};

// Shorthands.
inline void Destroy(Object* o, double delaySeconds = 0) { Runtime::Destroy(o, delaySeconds); }
inline void DestroyImmediate(Object* o) { Runtime::DestroyImmediate(o); }

}  // namespace engine
