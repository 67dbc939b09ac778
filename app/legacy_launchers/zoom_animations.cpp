#include "app/legacy_launchers/zoom_animations.h"

#include <algorithm>
#include <vector>

#include "core/animation_tasks/curve_util.h"
#include "engine/async/awaitables.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_mesh_3d.h"

namespace app::legacy_launchers {

namespace {

using core::animation_tasks::FrameTime;
using engine::Ref;
using engine::Vector3;

// What a run fades: the active sprites and world labels on and below its object.
struct Faded {
  std::vector<Ref<engine::SpriteRenderer>> sprites;
  std::vector<Ref<engine::TextMesh3D>> texts;
  static std::vector<Ref<engine::SpriteRenderer>> Sprites(engine::GameObject& g) {
    std::vector<Ref<engine::SpriteRenderer>> out;
    for (auto* s : g.GetComponentsInChildren<engine::SpriteRenderer>()) out.emplace_back(s);
    return out;
  }
  static std::vector<Ref<engine::TextMesh3D>> Texts(engine::GameObject& g) {
    std::vector<Ref<engine::TextMesh3D>> out;
    for (auto* t : g.GetComponentsInChildren<engine::TextMesh3D>()) out.emplace_back(t);
    return out;
  }
  void SpriteAlpha(float a) const {
    for (const auto& s : sprites)
      if (auto* r = s.get()) r->color.a = a;
  }
  void TextAlpha(float a) const {
    for (const auto& t : texts)
      if (auto* l = t.get()) l->color.a = a;
  }
};

float ValueAt(const engine::AnimationCurve& c, float timer, float endValue) {
  return endValue != 0 ? c.Evaluate(timer) / endValue : 1.0f;
}

}  // namespace

engine::AnimationCurve LauncherCurve() { return engine::AnimationCurve::EaseInOut(0, 0, 0.75f, 1); }

UnLoadAnimation::UnLoadAnimation(Ref<engine::GameObject> object, engine::AnimationCurve curve, engine::Vector2 selectFolderPos)
    : args_(std::make_shared<Args>(Args{std::move(object), std::move(curve), selectFolderPos})) {}

engine::Task<void> UnLoadAnimation::RunTask() {
  auto args = args_;
  engine::GameObject* g = args->object.get();
  if (!g) co_return;
  auto ends = core::animation_tasks::ReadEnds(args->curve);
  const Vector3 s0 = g->transform()->localScale(), p0 = g->transform()->position();
  const Vector3 target(-8.5f * args->selectFolderPos.x, -8.5f * args->selectFolderPos.y, 0);
  Faded faded{Faded::Sprites(*g), {}};
  for (float timer = ends.firstTime; timer < ends.endTime;) {
    timer += FrameTime();
    float v = ValueAt(args->curve, timer, ends.endValue);
    g = args->object.get();
    if (!g) co_return;
    g->transform()->setLocalScale(s0 * (1 + 7.5f * v));
    g->transform()->setPosition(p0 * (1 - v) + target * v);
    faded.SpriteAlpha(1 - v);
    co_await engine::NextFrame();
  }
  if ((g = args->object.get())) g->transform()->setLocalScale(s0 * 8.5f);
  faded.SpriteAlpha(0);
}

LoadAnimation::LoadAnimation(Ref<engine::GameObject> object, engine::AnimationCurve curve)
    : args_(std::make_shared<Args>(Args{std::move(object), std::move(curve)})) {}

engine::Task<void> LoadAnimation::RunTask() {
  auto args = args_;
  engine::GameObject* g = args->object.get();
  if (!g) co_return;
  auto ends = core::animation_tasks::ReadEnds(args->curve);
  const Vector3 s0 = g->transform()->localScale(), p0 = g->transform()->position();
  Faded faded{Faded::Sprites(*g), {}};
  for (float timer = ends.firstTime; timer < ends.endTime;) {
    timer += FrameTime();
    float v = ValueAt(args->curve, timer, ends.endValue);
    g = args->object.get();
    if (!g) co_return;
    g->transform()->setLocalScale(s0 * (1 - v) + Vector3(1, 1, 1) * v);
    g->transform()->setPosition(p0 * (1 - v));
    faded.SpriteAlpha(v);
    co_await engine::NextFrame();
  }
  if ((g = args->object.get())) g->transform()->setPosition({0, 0, 0});
  faded.SpriteAlpha(1);
}

GameListLoadAnimation::GameListLoadAnimation(Ref<engine::GameObject> object, engine::AnimationCurve curve)
    : args_(std::make_shared<Args>(Args{std::move(object), std::move(curve)})) {}

engine::Task<void> GameListLoadAnimation::RunTask() {
  auto args = args_;
  engine::GameObject* g = args->object.get();
  if (!g) co_return;
  auto ends = core::animation_tasks::ReadEnds(args->curve);
  Faded faded;
  faded.texts = Faded::Texts(*g);
  for (const auto& child : g->children()) child->SetActive(true);
  faded.sprites = Faded::Sprites(*g);
  const Vector3 p0 = g->transform()->localPosition();
  faded.SpriteAlpha(0);
  faded.TextAlpha(0);
  for (float timer = ends.firstTime; timer < ends.endTime;) {
    float v = ValueAt(args->curve, timer, ends.endValue);
    timer += FrameTime();
    g = args->object.get();
    if (!g) co_return;
    g->transform()->setLocalPosition(p0 * (1 - v));
    g->transform()->setLocalScale({v, v, v});
    faded.SpriteAlpha(v);
    faded.TextAlpha(v);
    co_await engine::NextFrame();
  }
  if ((g = args->object.get())) {
    g->transform()->setLocalPosition({0, 0, 0});
    g->transform()->setLocalScale({1, 1, 1});
  }
  faded.SpriteAlpha(1);
  faded.TextAlpha(1);
}

GameListUnLoadAnimation::GameListUnLoadAnimation(Ref<engine::GameObject> object, engine::AnimationCurve curve,
                                                 engine::Vector2 destPos)
    : args_(std::make_shared<Args>(Args{std::move(object), std::move(curve), destPos})) {}

engine::Task<void> GameListUnLoadAnimation::RunTask() {
  auto args = args_;
  engine::GameObject* g = args->object.get();
  if (!g) co_return;
  auto ends = core::animation_tasks::ReadEnds(args->curve);
  Faded faded{Faded::Sprites(*g), Faded::Texts(*g)};
  const Vector3 p0 = g->transform()->localPosition(), dest(args->destPos.x, args->destPos.y, 0);
  for (float timer = ends.firstTime; timer < ends.endTime;) {
    float v = ValueAt(args->curve, timer, ends.endValue);
    timer += FrameTime();
    g = args->object.get();
    if (!g) co_return;
    g->transform()->setLocalPosition(p0 * (1 - v) + dest * v);
    g->transform()->setLocalScale(Vector3(1, 1, 1) * (1 - v));
    faded.TextAlpha(1 - v);
    faded.SpriteAlpha(std::max(1 - 2 * v, 0.0f));
    co_await engine::NextFrame();
  }
  if ((g = args->object.get())) {
    g->transform()->setLocalScale({1, 1, 1});
    g->transform()->setLocalPosition(dest);
  }
  faded.SpriteAlpha(1);
  faded.TextAlpha(1);
}

}  // namespace app::legacy_launchers
