/*
 * Lifecycle overrides and two reflected methods append "label.event" strings to one process-wide
 * list, so a test can check the order and number of calls across objects. Hooks run after their
 * entry is logged, which lets a test act from inside a callback. The list outlives a single test,
 * so clear it before counting.
 */
#pragma once
// Test components that record their lifecycle calls into one shared journal.
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/game_object.h"

namespace testing_support {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::Component {
  KL_COMPONENT(Recorder, engine::Component)

 public:
  std::string label = "r";
  engine::Ref<engine::GameObject> other;
  engine::Ref<Recorder> peer;
  engine::Ref<engine::Sprite> picture;
  int updates = 0;
  std::function<void(Recorder*)> onAwake, onStart, onUpdate;

  void Awake() override { Log("Awake"); if (onAwake) onAwake(this); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); if (onStart) onStart(this); }
  void Update() override {
    ++updates;
    // Later updates are counted but not logged, so running many frames adds one entry.
    if (updates == 1) Log("Update");
    if (onUpdate) onUpdate(this);
  }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void Hello() { Log("Hello"); }
  void Say(std::string what) { Log("Say " + what); }

  static void Reflect(engine::Reflector<Recorder>& r) {
    r.Field("label", &Recorder::label).Field("other", &Recorder::other).Field("peer", &Recorder::peer)
        .Field("picture", &Recorder::picture);
    r.Method("Hello", &Recorder::Hello).Method("Say", &Recorder::Say);
  }

 private:
  // The label is read at each call: entries made before a test sets it start with "r.".
  void Log(const std::string& what) { Journal().push_back(label + "." + what); }
};

}  // namespace testing_support
