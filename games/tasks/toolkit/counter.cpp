/*
 * Builds a row of stars and lights one for each counted success. Setup must run before Plus, since
 * the maximum limits both Plus and Light. Plus only schedules; Light advances the count and plays
 * the animation when the delay is over.
 */
#include "games/tasks/toolkit/counter.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "frameworks/utility/timeout.h"

namespace games::tasks {

KL_REGISTER(Counter)

Counter::Counter() {
  // Rises from 0 to 1 at half time and falls back to 0, giving the star a pulse.
  _curve = engine::AnimationCurve({{0, 0, 0, 10}, {0.5f, 1, -10, -10}, {1, 0, 0, 0}});
}

void Counter::Setup(int maxcount) {
  for (const auto& s : _stars)
    if (s) engine::Destroy(s->gameObject());
  _stars.clear();
  _starAnim.reset();
  ++setupSerial_;  // stars asked for before are not lit on the new bar
  // A negative maximum becomes 0, which leaves the bar empty and makes Plus do nothing.
  _maxcount = maxcount < 0 ? 0 : maxcount;
  _counter = 0;
  if (!StarPrefab) return;
  for (int i = 0; i < _maxcount; ++i) {
    engine::SpriteRenderer* star = engine::Instantiate(StarPrefab.get(), gameObject());
    if (!star) continue;
    engine::Transform* t = star->transform();
    // Each star is shifted from its own starting place: with a Margin of 0.5 the third moves by 1.
    t->setPosition(t->position() + engine::Vector3(i * Margin, 0, 0));
    _stars.emplace_back(star);
  }
}

void Counter::Plus() {
  if (_counter >= _maxcount) return;
  // The lit count is read when the timer fires, so quick calls light consecutive stars.
  frameworks::utility::Timeout::Set(this, Delay, [self = engine::Ref<Counter>(this), serial = setupSerial_] {
    if (self && self->setupSerial_ == serial) self->Light();
  });
}

void Counter::Light() {
  // Tested again because several calls can be waiting. At 2 of 3, two quick calls both pass the
  // test in Plus, but only the first lights a star.
  if (_counter >= _maxcount) return;
  // The count advances even if the star is missing, so later ones keep their places.
  const int index = _counter++;
  if (index >= static_cast<int>(_stars.size()) || !_stars[index]) return;
  engine::Transform* t = _stars[index]->transform();
  _starAnim.emplace(this, t);
  _starAnim->Colorize(Color, 0.35f);
  _starAnim->Scale(1.2f, 0.7f, _curve);
  _starAnim->RotateAdd(72.f, 0.7f);
}

void Counter::Reflect(engine::Reflector<Counter>& r) {
  r.Field("StarPrefab", &Counter::StarPrefab);
  r.Field("Margin", &Counter::Margin);
  r.Field("Delay", &Counter::Delay);
  r.Field("Color", &Counter::Color);
}

}  // namespace games::tasks
