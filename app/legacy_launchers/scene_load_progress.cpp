/*
 * Runs a loading screen for one scene load: Awake hides the object, and StartLoadingProgress shows
 * it, refreshes the label every frame and hides it again when the load is done.
 */
#include "app/legacy_launchers/scene_load_progress.h"

#include <string>

#include "engine/async/awaitables.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"

namespace app::legacy_launchers {

KL_REGISTER(SceneLoadProgress)

void SceneLoadProgress::Awake() {
  Instance = this;
  transform()->setLocalScale({1, 1, 1});
  gameObject()->SetActive(false);
}

void SceneLoadProgress::OnDestroy() {
  // A later instance may already have taken the slot, and is then left in place.
  if (Instance.get() == this) Instance = nullptr;
}

void SceneLoadProgress::ChooseRandom() {
  auto* image = GetComponent<engine::Image>();
  if (!image || images.empty()) return;
  image->sprite = images[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(images.size())))];
  ++picks_;
}

engine::Task<void> SceneLoadProgress::StartLoadingProgress(engine::AsyncOperationPtr load) {
  engine::Ref<SceneLoadProgress> self(this);
  gameObject()->SetActive(true);
  ChooseRandom();
  while (!load->isDone) {
    // Truncated, so 0.456 shows as 45%.
    const int percent = static_cast<int>(load->progress * 100);
    if (engine::Text* t = loadProgressText.get()) t->setText(std::to_string(percent) + "%");
    co_await engine::NextFrame();
    // The component may be destroyed during the frame wait; none of its members may be touched
    // then.
    if (!self) co_return;
    // Swaps the picture on each frame spent in the first five percent of a block of twenty: 23
    // leaves 3 and swaps, 37 leaves 17 and does not.
    if (percent % 20 <= 4) ChooseRandom();
  }
  gameObject()->SetActive(false);
}

void SceneLoadProgress::Reflect(engine::Reflector<SceneLoadProgress>& r) {
  r.Field("images", &SceneLoadProgress::images).Field("loadProgressText", &SceneLoadProgress::loadProgressText);
}

}  // namespace app::legacy_launchers
