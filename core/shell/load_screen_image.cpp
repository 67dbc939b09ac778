/*
 * ChooseRandom shows one sprite on this object's image and leaves the same sprite in
 * OnSceneOpenning's static slot, where the next cover looks for it. It then starts FadeOut, which
 * raises t from 0 and sets the opacity from the curve once a frame.
 */
#include "core/shell/load_screen_image.h"

#include "core/shell/cover_fade.h"
#include "core/shell/on_scene_openning.h"
#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/time/time.h"

namespace core::shell {

KL_REGISTER(LoadScreenImage)

void LoadScreenImage::ChooseRandom() {
  image = GetComponent<engine::Image>();
  if (!image) {
    engine::Log::Errorf("LoadScreenImage on {}: no Image on the object", name());
    return;
  }
  if (images.empty()) {
    engine::Log::Errorf("LoadScreenImage on {}: no pictures to choose from", name());
  } else {
    // The empty check above guarantees at least one element to index.
    const engine::Ref<engine::Sprite>& pic = images[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(images.size())))];
    image->sprite = pic;
    OnSceneOpenning::imagefromAnotherScen = pic;
  }
  // The fade also runs when the list is empty, on whatever sprite the image already has.
  StartRoutine([this] { return FadeOut(); });
}

engine::Task<void> LoadScreenImage::FadeOut() {
  const engine::AnimationCurve& c = UsableCurve(curve, "LoadScreenImage");
  float t = 0;
  // At 0.35 per second t needs about 2.9 seconds to reach 1; the last step may evaluate the curve
  // slightly past 1.
  do {
    t += static_cast<float>(engine::Time::deltaTime()) * kCoverFadeSpeed;
    SetOpacity(image.get(), c.Evaluate(t));
    co_await engine::NextFrame();
  } while (t < 1);
}

void LoadScreenImage::Reflect(engine::Reflector<LoadScreenImage>& r) {
  r.Field("images", &LoadScreenImage::images).Field("curve", &LoadScreenImage::curve);
}

}  // namespace core::shell
