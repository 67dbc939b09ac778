/*
 * Handles one palette brush: its hover growth, its pick, and the paint cursor cloned from it.
 * Hover effects go through a queue that Update drains by starting Method, while a pick scales at
 * once through ScaleNow. The scaled flag means picked: it stops hover effects and repeated presses
 * until another brush is picked. The pick itself is stored in the shown Paint, which the other
 * paint scripts read.
 */
#include "games/question/paint/pick_color.h"

#include "core/animation_tasks/effects/scale_effects.h"
#include "engine/content/instantiate.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/physics/colliders_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "games/question/game_constructor.h"
#include "games/question/paint/collision_stay.h"
#include "games/question/paint/paint.h"

namespace games::question::paint {

KL_REGISTER(PickColor)

namespace {

// Every effect of the palette lasts 0.2 s, eased in and out.
engine::AnimationCurve Ease() { return engine::AnimationCurve::EaseInOut(0, 0, 0.2f, 1); }

}  // namespace

Paint* PickColor::ms() const { return ShownPaint(lesson); }

// Call it once the brush has its picture, blob and lesson, and before any scaling effect, since
// the current scale is noted as the normal size.
void PickColor::StartFunc(engine::GameObject* parentObject) {
  engine::GameObject* cursor = engine::Instantiate(gameObject(), parentObject, true);
  cursor->setName(gameObject()->name() + " Cursor");
  cursor->SetActive(false);
  if (auto* sr = cursor->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = 9;
  if (engine::GameObject* blob = cursor->childCount() > 0 ? cursor->GetChild(0) : nullptr) {
    blob->AddComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
    auto* blobSr = blob->GetComponent<engine::SpriteRenderer>();
    if (blobSr) blobSr->sortingOrder = 10;
    // The tip: a quarter of the blob, a little behind its centre.
    auto* tip = blob->AddComponent<engine::PolygonCollider2D>();
    tip->setIsTrigger(true);
    // These are half extents: a blob 0.8 wide gives h.x = 0.1 and so a tip 0.2 wide.
    const engine::Vector2 h = (blobSr ? blobSr->size() : engine::Vector2{1, 1}) * 0.125f;
    tip->setPoints({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    tip->setOffset(tip->offset() + engine::Vector2{-0.2f, 0});
    blob->AddComponent<CollisionStay>()->lesson = lesson;
  }
  // The clone brings along the brush's own script and shape. Both go at once, before the cursor is
  // ever active, so that it does not act as a second brush.
  if (auto* inherited = cursor->GetComponent<PickColor>()) engine::DestroyImmediate(inherited);
  if (auto* shape = cursor->GetComponent<engine::PolygonCollider2D>()) engine::DestroyImmediate(shape);
  cursor->transform()->setRotation(engine::EulerToQuaternion({0, 0, 45}));
  const engine::Vector3 s = cursor->transform()->localScale();
  cursor->transform()->setLocalScale(s * 0.5f);
  _cursorGo = cursor;
  const engine::Vector3 own = transform()->localScale();
  _normalSize = {own.x, own.y};
  // A brush at scale 1 grows to 1.3.
  _scaledSize = _normalSize * 1.3f;
}

void PickColor::Queue(bool up) {
  _tasks.push_back(std::make_unique<core::animation_tasks::effects::ScaleTo>(
      engine::Ref<engine::GameObject>(gameObject()), up ? _scaledSize : _normalSize, Ease()));
}

void PickColor::ScaleNow(bool up) {
  core::animation_tasks::effects::ScaleTo effect(engine::Ref<engine::GameObject>(gameObject()),
                                                 up ? _scaledSize : _normalSize, Ease());
  effect.RunTask().Forget();
}

void PickColor::OnMouseEnter() {
  if (scaled) return;
  // Queued before the game is checked, so brushes also grow before the first pick, when there is
  // no cursor to swap yet.
  Queue(true);
  Paint* game = ms();
  if (!game || !game->firstClick) return;
  engine::Cursor::setVisible(true);
  game->mouseOnBrush = true;
  if (game->cursorGo) game->cursorGo->SetActive(false);
}

void PickColor::OnMouseExit() {
  if (scaled) return;
  Queue(false);
  Paint* game = ms();
  if (!game || !game->firstClick) return;
  engine::Cursor::setVisible(false);
  if (game->cursorGo) game->cursorGo->SetActive(true);
  game->mouseOnBrush = false;
}

void PickColor::OnMouseDown() {
  Paint* game = ms();
  if (!game || game->gameFinished || scaled) return;
  game->firstClick = true;
  engine::Cursor::setVisible(false);
  // Hides the cursor of the brush picked before, as the reference is about to be replaced.
  if (game->cursorGo) game->cursorGo->SetActive(false);
  if (engine::GameObject* cursor = _cursorGo.get()) {
    const engine::Vector3 at = transform()->position();
    cursor->transform()->setPosition(at);
    cursor->SetActive(true);
    game->cursorGo = cursor;
  }
  game->currentColor = color;
  game->currentColorId = id;
  // Must be cleared here: once scaled is set, OnMouseExit returns early and would leave the flag
  // on, and the canvas script would stop switching cursors.
  game->mouseOnBrush = false;
  ScaleNow(true);
  for (const auto& other : game->pickColors) {
    if (!other || other.get() == this) continue;
    // Only the brush picked before has the flag set, so it alone shrinks; clearing the flag lets
    // it react to hovering again.
    if (other->scaled) other->ScaleNow(false);
    other->scaled = false;
  }
  scaled = true;
}

void PickColor::Update() {
  if (!_inScaling) StartRoutine([this]() -> engine::Task<void> { return Method(); });
}

// Waits for the oldest effect. If two or more have piled up by then, the next two are started
// without waiting, which shortens the backlog after quick passes of the pointer; what remains is
// left to a later Update.
engine::Task<void> PickColor::Method() {
  _inScaling = true;
  if (!_tasks.empty()) {
    // Taken out of the queue into a local, so the effect stays alive through the wait while mouse
    // handlers add to the queue.
    std::unique_ptr<core::animation_tasks::ISequentTask> first = std::move(_tasks.front());
    _tasks.pop_front();
    co_await first->RunTask();
    if (_tasks.size() >= 2) {
      for (int i = 0; i < 2; ++i) {
        std::unique_ptr<core::animation_tasks::ISequentTask> t = std::move(_tasks.front());
        _tasks.pop_front();
        t->RunTask().Forget();
      }
    }
  }
  _inScaling = false;
}

void PickColor::Reflect(engine::Reflector<PickColor>& r) {
  r.Field("id", &PickColor::id).Field("color", &PickColor::color);
}

}  // namespace games::question::paint
