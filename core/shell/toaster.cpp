/*
 * Shows toasts and a load screen by copying templates loaded from resources, and tracks the latest
 * copy in the shared clone reference. Text is written into the template before copying, whereas a
 * picture is set on the copy afterwards. Both kinds of toast get a timed destroy; the load screen
 * gets none here and is handed to the caller. Held tells whether the slot is taken, and the
 * runtime's reset hook empties it.
 */
#include "core/shell/toaster.h"

#include "core/shell/load_screen_image.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"

namespace core::shell {

namespace {
[[maybe_unused]] const bool kResetHooked = [] {
  engine::Runtime::AddResetHook([] { Toaster::clone = nullptr; });
  return true;
}();

engine::GameObject* LoadTemplate(const char* name) {
  engine::GameObject* t = engine::Resources::Load<engine::GameObject>(name);
  if (!t) engine::Log::Errorf("Toaster: template \"{}\" is missing", name);
  return t;
}

// A held object on its way out counts as gone.
engine::GameObject* Held() {
  engine::GameObject* g = Toaster::clone.get();
  return g && !g->pendingDestroy() ? g : nullptr;
}

// Accepts null so that calls can be nested: a missing level gives null, which the caller checks
// once at the end.
engine::GameObject* FirstChild(engine::GameObject* g) { return g && g->childCount() > 0 ? g->GetChild(0) : nullptr; }
}  // namespace

double Toaster::Seconds(Time time) {
  switch (time) {
    case Time::ThreeSecond: return 3;
    case Time::TwoSecond: return 2;
    case Time::OneWithHalfSecond: return 1.5;
    case Time::OneSecond: return 1;
    case Time::HalfSecond: return 0.5;
  }
  return 3;
}

// The anchors sit at the middle of the top or bottom edge and the offset points inward, -100 from
// the top or 100 from the bottom. A value other than Top is placed at the bottom.
void Toaster::SetPosition(engine::RectTransform* rt, Position position) {
  if (!rt) return;
  if (position == Position::Top) {
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->anchoredPosition = {0.5f, -100};
  } else {
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->anchoredPosition = {0.5f, 100};
  }
}

void Toaster::RemoveClone(engine::GameObject* c, Time time) { engine::Destroy(c, Seconds(time)); }

void Toaster::ShowMessage(const std::string& message, Position position, Time time) {
  engine::GameObject* tmpl = LoadTemplate("Message");
  if (!tmpl) return;
  engine::GameObject* panel = FirstChild(tmpl);
  auto* panelRect = panel ? dynamic_cast<engine::RectTransform*>(panel->transform()) : nullptr;
  engine::GameObject* textObj = FirstChild(FirstChild(panel));
  auto* text = textObj ? textObj->GetComponent<engine::Text>() : nullptr;
  if (!panelRect || !text) {
    engine::Log::Error("Toaster: template \"Message\" needs a panel rect with a text two levels below it");
    return;
  }
  // Written into the template so that the copy carries both.
  text->setText(message);
  SetPosition(panelRect, position);
  // The old holder goes only after the template has proved usable, so a failed call leaves the
  // current toast on screen.
  if (engine::GameObject* held = Held()) engine::Destroy(held);
  engine::GameObject* copy = engine::Instantiate(tmpl);
  clone = copy;
  RemoveClone(copy, time);
}

void Toaster::ShowPicMessage(ToastPicType::PicType picType) {
  ShowPicMessage(picType, 3, engine::Vector3(0), engine::Vector3(1));
}

void Toaster::ShowPicMessage(ToastPicType::PicType picType, float time, engine::Vector3 position, engine::Vector3 scale) {
  engine::GameObject* tmpl = LoadTemplate("ToastPic");
  if (!tmpl) return;
  if (Held()) return;  // the slot is busy: dropped without a word
  engine::GameObject* copy = engine::Instantiate(tmpl);
  engine::GameObject* panel = FirstChild(copy);
  auto* panelRect = panel ? dynamic_cast<engine::RectTransform*>(panel->transform()) : nullptr;
  auto* pic = copy->GetComponent<ToastPicType>();
  // Checked before clone is set: a malformed copy is removed at once and the slot stays free.
  if (!panelRect || !pic) {
    engine::Log::Error("Toaster: template \"ToastPic\" needs ToastPicType on its root and a panel rect as first child");
    engine::DestroyImmediate(copy);
    return;
  }
  clone = copy;
  // Added to the template's own offset: one at (0, 20) with position (0, -75) ends at (0, -55),
  // and z is ignored. The scale, in contrast, replaces the template's.
  panelRect->anchoredPosition += engine::Vector2(position.x, position.y);
  panelRect->setLocalScale(scale);
  pic->Set(picType);
  engine::Destroy(copy, time);
}

void Toaster::ShowNoInternet() { ShowPicMessage(ToastPicType::PicType::Internet); }

engine::GameObject* Toaster::ShowLoadScreen() {
  engine::GameObject* tmpl = LoadTemplate("LoadScreen");
  if (!tmpl) return nullptr;
  engine::Log::Info(tmpl->name());
  engine::GameObject* copy = engine::Instantiate(tmpl);
  clone = copy;
  engine::GameObject* first = FirstChild(copy);
  auto* picture = first ? first->GetComponent<LoadScreenImage>() : nullptr;
  if (picture) {
    picture->ChooseRandom();
  } else {
    // The copy still keeps the slot and is returned; only the random choice of picture is skipped.
    engine::Log::Error("Toaster: template \"LoadScreen\" needs LoadScreenImage on its first child");
  }
  return copy;
}

}  // namespace core::shell
