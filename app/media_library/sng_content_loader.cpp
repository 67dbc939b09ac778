#include "app/media_library/sng_content_loader.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/scroll_rect.h"

namespace app::media_library {

KL_REGISTER(sngContentLoader)

namespace {
const bool kResetHook = [] {
  engine::Runtime::AddResetHook([] {
    sngContentLoader::Instance() = nullptr;
    sngContentLoader::Main() = nullptr;
  });
  return true;
}();
}  // namespace

engine::Ref<engine::GameObject>& sngContentLoader::Main() {
  static engine::Ref<engine::GameObject> main;
  return main;
}

engine::Ref<sngContentLoader>& sngContentLoader::Instance() {
  static engine::Ref<sngContentLoader> instance;
  return instance;
}

void sngContentLoader::Awake() {
  if (content) content->owner = this;
  else engine::Log::Error("sngContentLoader on '" + name() + "': no list kind set");
}

void sngContentLoader::OnEnable() {
  Main() = contentHolder;
  Instance() = this;
  if (auto* view = GetComponentInChildren<engine::ScrollRect>(true)) Scrollbar = view->horizontalScrollbar;
}

// Its routines stop with it: an update cut off this way is not running any more.
void sngContentLoader::OnDisable() {
  if (content) content->InLoad = false;
}

void sngContentLoader::Start() {
  if (!content) return;
  Content* list = content.get();
  list->Run([this, list]() -> engine::Task<void> {
    co_await list->Init();
    // The bar reports no change of its own once the cards are laid out.
    list->UpdateContent(Scrollbar ? Scrollbar->value() : 0.0f);
  });
}

void sngContentLoader::Reflect(engine::Reflector<sngContentLoader>& r) {
  r.Field("contentHolder", &sngContentLoader::contentHolder).Field("content", &sngContentLoader::content);
}

}  // namespace app::media_library
