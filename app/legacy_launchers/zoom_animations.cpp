/*
 * Drives the folder and list zooms through one shared coroutine. RunTask calls a begin function
 * that records the starting transform and collects the sprites or labels to fade, a step function
 * once a frame with the progress v, and an end function that fixes the final state. The Run record
 * carries these values from begin to the other two, so begin must come first. Steps blend from the
 * recorded start, not from the previous frame, so rounding does not build up.
 */
#include "app/legacy_launchers/zoom_animations.h"

#include <algorithm>

#include "core/animation_tasks/curve_util.h"
#include "engine/async/awaitables.h"
#include "engine/core/transform.h"

namespace app::legacy_launchers {

namespace {

using engine::Vector3;

// Holds Refs, not raw pointers, because a run keeps the list across frames and a component may be
// destroyed in between; the alpha setters skip those.
template <class T>
std::vector<engine::Ref<T>> Below(engine::GameObject& g) {
  std::vector<engine::Ref<T>> out;
  for (T* c : g.GetComponentsInChildren<T>()) out.emplace_back(c);
  return out;
}

}  // namespace

engine::AnimationCurve LauncherCurve() { return engine::AnimationCurve::EaseInOut(0, 0, 0.75f, 1); }

void ZoomAnimation::Run::SpriteAlpha(float a) const {
  for (const auto& s : sprites)
    if (auto* r = s.get()) r->color.a = a;
}

void ZoomAnimation::Run::TextAlpha(float a) const {
  for (const auto& t : texts)
    if (auto* l = t.get()) l->color.a = a;
}

ZoomAnimation::ZoomAnimation(engine::Ref<engine::GameObject> object, engine::AnimationCurve curve, engine::Vector2 point,
                             Steps steps)
    : object_(std::move(object)), curve_(std::move(curve)), point_(point), steps_(steps) {}

engine::Task<void> ZoomAnimation::RunTask() {
  // Copies, so a run outlives the task object that started it.
  const engine::Ref<engine::GameObject> object = object_;
  const engine::AnimationCurve curve = curve_;
  const Steps steps = steps_;
  // From the first wait on, only locals may be used here, not members, since the task object may
  // be gone by then.
  engine::GameObject* g = object.get();
  if (!g) co_return;
  const auto ends = core::animation_tasks::ReadEnds(curve);
  // Scales progress to end at 1: a curve ending at 2 and now at 0.5 gives 0.25. An end value of 0
  // cannot be divided by, so v is then 1 throughout.
  auto value = [&](float t) { return ends.endValue != 0 ? curve.Evaluate(t) / ends.endValue : 1.0f; };
  Run run;
  run.point = {point_.x, point_.y, 0};
  steps.begin(*g, run);
  // With times 0 to 0.75 and frames of 0.25 there are three steps: valueFirst samples at 0, 0.25
  // and 0.5, the other order at 0.25, 0.5 and 0.75. A curve of no length goes straight to the end
  // state.
  for (float timer = ends.firstTime; timer < ends.endTime;) {
    float v = steps.valueFirst ? value(timer) : 0;
    timer += core::animation_tasks::FrameTime();
    if (!steps.valueFirst) v = value(timer);
    // Looked up again after each wait; if the object is gone, the run stops without its end
    // function.
    if (!(g = object.get())) co_return;
    steps.step(*g, run, v);
    co_await engine::NextFrame();
  }
  // The object can vanish during the last wait, so end functions take a pointer that may be null.
  steps.end(object.get(), run);
}

void UnLoadAnimation::Begin(engine::GameObject& g, Run& run) {
  run.scale = g.transform()->localScale();
  run.position = g.transform()->position();
  // At 8.5 times the size, a folder at (1, 2) lies at (8.5, 17) from the set's origin, so moving
  // the set to (-8.5, -17) brings that folder to the centre.
  run.point *= -8.5f;
  run.sprites = Below<engine::SpriteRenderer>(g);
}
void UnLoadAnimation::Step(engine::GameObject& g, const Run& run, float v) {
  // The factor runs from 1 at v = 0 to 8.5 at v = 1, the same value End sets.
  g.transform()->setLocalScale(run.scale * (1 + 7.5f * v));
  g.transform()->setPosition(run.position * (1 - v) + run.point * v);
  run.SpriteAlpha(1 - v);
}
void UnLoadAnimation::End(engine::GameObject* g, const Run& run) {
  if (g) g->transform()->setLocalScale(run.scale * 8.5f);
  run.SpriteAlpha(0);
}

void LoadAnimation::Begin(engine::GameObject& g, Run& run) {
  run.scale = g.transform()->localScale();
  run.position = g.transform()->position();
  run.sprites = Below<engine::SpriteRenderer>(g);
}
void LoadAnimation::Step(engine::GameObject& g, const Run& run, float v) {
  g.transform()->setLocalScale(run.scale * (1 - v) + Vector3(1, 1, 1) * v);
  g.transform()->setPosition(run.position * (1 - v));
  run.SpriteAlpha(v);
}
void LoadAnimation::End(engine::GameObject* g, const Run& run) {
  if (g) g->transform()->setPosition({0, 0, 0});
  run.SpriteAlpha(1);
}

void GameListLoadAnimation::Begin(engine::GameObject& g, Run& run) {
  run.texts = Below<engine::TextMesh3D>(g);
  for (const auto& child : g.children()) child->SetActive(true);
  run.sprites = Below<engine::SpriteRenderer>(g);
  run.position = g.transform()->localPosition();
  run.SpriteAlpha(0);
  run.TextAlpha(0);
}
void GameListLoadAnimation::Step(engine::GameObject& g, const Run& run, float v) {
  g.transform()->setLocalPosition(run.position * (1 - v));
  g.transform()->setLocalScale({v, v, v});
  run.SpriteAlpha(v);
  run.TextAlpha(v);
}
void GameListLoadAnimation::End(engine::GameObject* g, const Run& run) {
  if (g) {
    g->transform()->setLocalPosition({0, 0, 0});
    g->transform()->setLocalScale({1, 1, 1});
  }
  run.SpriteAlpha(1);
  run.TextAlpha(1);
}

void GameListUnLoadAnimation::Begin(engine::GameObject& g, Run& run) {
  run.sprites = Below<engine::SpriteRenderer>(g);
  run.texts = Below<engine::TextMesh3D>(g);
  run.position = g.transform()->localPosition();
}
void GameListUnLoadAnimation::Step(engine::GameObject& g, const Run& run, float v) {
  g.transform()->setLocalPosition(run.position * (1 - v) + run.point * v);
  g.transform()->setLocalScale(Vector3(1, 1, 1) * (1 - v));
  run.TextAlpha(1 - v);
  // Sprites fade twice as fast as labels: at v = 0.25 they are at 0.5, and from v = 0.5 on at 0,
  // where the max stops the alpha from going negative.
  run.SpriteAlpha(std::max(1 - 2 * v, 0.0f));
}
void GameListUnLoadAnimation::End(engine::GameObject* g, const Run& run) {
  if (g) {
    // Full size and alpha come back at the destination point; nothing here deactivates the object.
    g->transform()->setLocalScale({1, 1, 1});
    g->transform()->setLocalPosition(run.point);
  }
  run.SpriteAlpha(1);
  run.TextAlpha(1);
}

}  // namespace app::legacy_launchers
