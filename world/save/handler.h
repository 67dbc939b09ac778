#pragma once
// The world's tap handler, input lock and talk buttons. A released tap walks the player to the
// ground point under it, with a green goal marker, or shows a red one for two seconds where no
// whole path leads; one let go on a window or any other UI graphic does nothing. Handler::Talk sets the lock one frame after the call; while it is set taps
// do nothing and the talk buttons and the marker stay hidden, otherwise each talk button is
// shown only while the player is closer than 10 units to it. The player's place is loaded on the
// first frame and saved when the app is paused or quits.
#include <memory>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/ray.h"
#include "world/input_camera/pointcontroller.h"
#include "world/input_camera/tap_to_go.h"
#include "world/input_camera/touch_reader.h"

namespace world::save {

class Handler : public engine::Behaviour {
  KL_COMPONENT(Handler, engine::Behaviour)

 public:
  static constexpr float kTalkButtonRange = 10;
  static constexpr int kUiLayer = 5;
  static constexpr int kNotWalkableLayer = 31;
  static constexpr float kMarkerLift = 0.3f;
  static constexpr double kFailedMarkerSeconds = 2;

  // Starts a procedure and returns at once: one frame later the lock becomes `nowTalking`.
  // Calls of one frame apply on the next in the order made, so the last one wins.
  static void Talk(bool nowTalking);
  static bool inTalk() { return inTalk_; }
  // The lock as it will be once the calls made so far apply: a closing dialogue reads this, so
  // a lock asked for in the same frame is released too instead of sticking.
  static bool lockRequested() { return pendingTalks_ > 0 ? lastRequested_ : inTalk_; }
  // The tap that pressed a talk button is the button's: its release walks nowhere. (The talk may
  // have framed the camera by then, and the release's ray would land anywhere in the town.)
  static void ReleaseBelongsToButton() { releaseTaken_ = true; }
  // Registers a talk button; the list is emptied whenever a Handler wakes.
  static void AddButton(engine::GameObject* button);
  static const std::vector<engine::Ref<engine::GameObject>>& StartTalkButtons();

  engine::Ref<engine::GameObject> player;  // the object tagged "Person", found on wake
  engine::Ref<engine::GameObject> point;   // the goal marker (content-set)
  engine::Ref<input_camera::TapToGo> tapper;
  engine::Ref<input_camera::pointcontroller> newColor;
  engine::Ray ray;
  bool DisableSavenLoad = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  static void Reflect(engine::Reflector<Handler>& r);

  // The release handler (public for tests that feed records directly).
  void OnRelease(const input_camera::InputData& d);

  static void Reset();  // lock clear and no buttons, as at start-up

 private:
  void ShowMarker(engine::Vector3 at, bool walked);
  void Save();
  static inline bool inTalk_ = false;
  static inline int pendingTalks_ = 0;
  static inline bool lastRequested_ = false;
  static inline bool releaseTaken_ = false;
  input_camera::TouchReader::TouchHandle::Id upId_ = 0;
  // A later tap cancels the pending hide of a red marker, so it never hides a newer one.
  std::unique_ptr<engine::CancellationSource> hideMarker_;
};

}  // namespace world::save
