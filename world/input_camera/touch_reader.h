#pragma once
// The world's touch screen read once a frame into a gesture record and published through four
// static events: Down (a touch began), Drag (it moved), Up (it ended) and Click (it ended after
// at most nine frames of movement). Only the last touch of the list is followed. Without touches
// the left mouse button stands in for one finger, so the desktop walks the world too.
#include <functional>
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/touch.h"
#include "world/input_camera/mouse_finger.h"

namespace world::input_camera {

struct InputData {
  engine::Vector3 DownPosition{0, 0, 0};    // two-finger separation at the press: (dx, 0, dy)
  engine::Vector3 UpdatePosition{0, 0, 0};  // current two-finger separation
  engine::Vector3 UpPosition{0, 0, 0};      // where the touch ended: (x, y, 0)
  engine::Vector3 SwipeSize{0, 0, 0};       // one-finger travel over the screen height: (dx, 0, dy)
  float DownMagnitude = 0;
  float UpdateMagnitude = 0;  // positive while the fingers close
  bool wasDrag = false;
};

class TouchReader : public engine::Behaviour {
  KL_COMPONENT(TouchReader, engine::Behaviour)

 public:
  static constexpr int kClickFrames = 9;

  // A static event: handlers run in the order added; adding twice runs twice; removing removes one.
  class TouchHandle {
   public:
    using Handler = std::function<void(InputData)>;
    using Id = int;
    Id Add(Handler h);
    void Remove(Id id);
    void Raise(const InputData& d) const;
    void Clear() { handlers_.clear(); }

   private:
    std::vector<std::pair<Id, Handler>> handlers_;
    Id next_ = 1;
  };
  static TouchHandle& Down();
  static TouchHandle& Drag();
  static TouchHandle& Up();
  static TouchHandle& Click();

  InputData inputData;
  int screenHeight = 0;
  engine::Vector3 temp{0, 0, 0}, start{0, 0, 0}, move{0, 0, 0};
  float sqrtScreenSize = 0;
  bool lr = false;
  bool wastwofingers = false;
  int frameCountOfTap = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  // Whether any current touch lies over a UI element.
  static bool IsUI();

  static void Reflect(engine::Reflector<TouchReader>&) {}

 private:
  void Press();
  void DragStep();
  void Release();
  engine::Vector3 Separation() const;
  MouseFinger finger_;
  std::vector<engine::Touch> touches_;
};

// Records that a component used this frame's click.
struct ClickProvider {
  static inline int64_t lastClickedFrame = 0;
  static void UseClick();
  static bool ClickAvaliable();
};

}  // namespace world::input_camera
