/*
 * Turns each frame's touches into one gesture record and raises it through four process-wide
 * events. Update lets the phase of the last touch choose the press, drag or release step; each
 * step fills its part of inputData, and each handler gets a copy. Drags are measured against what
 * the press stored, so the record lives until the release resets it. While the event system has a
 * selected object, touches are read but not acted on.
 */
#include "world/input_camera/touch_reader.h"

#include <algorithm>
#include <cmath>

#include "engine/events/event_system.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"

namespace world::input_camera {

KL_REGISTER(TouchReader)

TouchReader::TouchHandle::Id TouchReader::TouchHandle::Add(Handler h) {
  // Ids count up and are not reused, even after Clear, so a stale id cannot remove a later
  // handler.
  handlers_.emplace_back(next_, std::move(h));
  return next_++;
}

void TouchReader::TouchHandle::Remove(Id id) {
  auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const auto& p) { return p.first == id; });
  if (it != handlers_.end()) handlers_.erase(it);
}

void TouchReader::TouchHandle::Raise(const InputData& d) const {
  // A handler may join or leave while the event runs: it runs over a copy of the list.
  auto list = handlers_;
  for (const auto& [id, h] : list) h(d);
}

// Each event is built on first use, so handlers can be added before a reader exists.
TouchReader::TouchHandle& TouchReader::Down() {
  static TouchHandle e;
  return e;
}
TouchReader::TouchHandle& TouchReader::Drag() {
  static TouchHandle e;
  return e;
}
TouchReader::TouchHandle& TouchReader::Up() {
  static TouchHandle e;
  return e;
}
TouchReader::TouchHandle& TouchReader::Click() {
  static TouchHandle e;
  return e;
}

void TouchReader::Awake() {
  screenHeight = engine::Screen::height();
  // The geometric mean of the sides, 1200 for a screen of 1600 by 900, makes pinch values
  // independent of resolution.
  sqrtScreenSize = std::sqrt(static_cast<float>(engine::Screen::width() * engine::Screen::height()));
}

void TouchReader::OnEnable() {
  temp = start = move = {0, 0, 0};
}

bool TouchReader::IsUI() {
  engine::EventSystem* es = engine::EventSystem::current();
  if (!es) return false;
  for (const engine::Touch& t : engine::Input::touches())
    if (es->IsPointerOverGameObject(t.fingerId)) return true;
  return false;
}

engine::Vector3 TouchReader::Separation() const {
  if (touches_.size() < 2) return {0, 0, 0};
  const engine::Touch& a = touches_[0];
  const engine::Touch& b = touches_[1];
  // Which finger is left was fixed at the press, so the vector does not flip when a twist carries
  // the fingers past each other.
  const engine::Touch& right = lr ? b : a;
  const engine::Touch& left = lr ? a : b;
  return {right.position.x - left.position.x, 0, right.position.y - left.position.y};
}

void TouchReader::Update() {
  touches_ = finger_.Read();
  if (touches_.empty()) return;
  engine::EventSystem* es = engine::EventSystem::current();
  if (es && es->currentSelectedGameObject()) return;
  const engine::Touch last = touches_.back();
  switch (last.phase) {
    case engine::TouchPhase::Began: Press(); break;
    case engine::TouchPhase::Moved: DragStep(); break;
    case engine::TouchPhase::Ended: Release(); break;
    default: break;
  }
}

void TouchReader::Press() {
  const engine::Touch last = touches_.back();
  inputData.wasDrag = false;
  start = {last.position.x, last.position.y, 0};
  if (touches_.size() == 2) {
    temp = start = move = {0, 0, 0};
    lr = touches_[0].position.x < touches_[1].position.x;
    temp = Separation();
  }
  // Two fingers at (100, 200) and (400, 600) give temp (300, 0, 400) and a magnitude of 500.
  inputData.DownMagnitude = std::sqrt(temp.x * temp.x + temp.y * temp.y + temp.z * temp.z);
  frameCountOfTap = 0;
  inputData.DownPosition = {temp.x, 0, temp.z};
  Down().Raise(inputData);
}

void TouchReader::DragStep() {
  const engine::Touch last = touches_.back();
  inputData.wasDrag = true;
  move = {last.position.x, last.position.y, 0};
  if (touches_.size() == 2) {
    // Stays set until a release: the press zeroed start, so a finger left over from a pinch must
    // not be read as a swipe.
    wastwofingers = true;
    temp = Separation();
    inputData.UpdatePosition = {temp.x, 0, temp.z};
    float length = std::sqrt(temp.x * temp.x + temp.z * temp.z);
    // Pressed 500 apart and now 380 on a screen mean of 1200, this gives 0.1.
    inputData.UpdateMagnitude = sqrtScreenSize > 0 ? (inputData.DownMagnitude - length) / sqrtScreenSize : 0;
  } else if (!wastwofingers && screenHeight > 0) {
    const float h = static_cast<float>(screenHeight);
    inputData.SwipeSize = {(move.x - start.x) / h, 0, (move.y - start.y) / h};
  }
  ++frameCountOfTap;
  Drag().Raise(inputData);
}

void TouchReader::Release() {
  const engine::Touch last = touches_.back();
  wastwofingers = false;
  inputData.UpPosition = {last.position.x, last.position.y, 0};
  // Nine moved frames still make a click, ten do not. Click comes before Up, and the reset waits
  // for both.
  if (frameCountOfTap <= kClickFrames) Click().Raise(inputData);
  Up().Raise(inputData);
  temp = start = move = {0, 0, 0};
  inputData = InputData();
}

// The claim lapses by itself once the frame number moves on.
void ClickProvider::UseClick() { lastClickedFrame = engine::Time::frameCount(); }
bool ClickProvider::ClickAvaliable() { return lastClickedFrame != engine::Time::frameCount(); }

}  // namespace world::input_camera
