#pragma once
// Text toasts, picture toasts and the load screen, sharing one on-screen slot: a text toast
// replaces whatever holds the slot, a picture toast is dropped while the slot is busy, the load
// screen takes the slot and leaves its holder to its own timer.
#include <string>

#include "core/shell/toast_pic_type.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/rect_transform.h"

namespace core::shell {

class Toaster {
 public:
  enum class Position : int { Top = 0, Bottom = 1 };
  enum class Time : int { ThreeSecond = 0, TwoSecond = 1, OneWithHalfSecond = 2, OneSecond = 3, HalfSecond = 4 };

  // The slot: the object most recently shown; a destroyed one counts as empty.
  static inline engine::Ref<engine::GameObject> clone;

  // A missing or malformed template is logged and nothing is shown.
  static void ShowMessage(const std::string& message, Position position, Time time);
  static void ShowPicMessage(ToastPicType::PicType picType);
  static void ShowPicMessage(ToastPicType::PicType picType, float time, engine::Vector3 position, engine::Vector3 scale);
  // The no-connection picture (the REST client's offline hook).
  static void ShowNoInternet();
  // The load screen's object, or null when its template is missing.
  static engine::GameObject* ShowLoadScreen();

  static void SetPosition(engine::RectTransform* rectTransform, Position position);
  static void RemoveClone(engine::GameObject* clone, Time time);
  // Seconds of game time; values outside the five give 3.
  static double Seconds(Time time);
};

}  // namespace core::shell
