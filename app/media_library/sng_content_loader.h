#pragma once
// The media list shown last: its card container, its scroll bar and its list kind. Cards,
// track rows and pages reach the list's steps through Instance().
#include <memory>

#include "app/media_library/content.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/scrollbar.h"

namespace app::media_library {

class sngContentLoader : public engine::Behaviour {
  KL_COMPONENT(sngContentLoader, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> contentHolder;
  engine::Ref<engine::Scrollbar> Scrollbar;
  std::shared_ptr<Content> content;

  // contentHolder of the loader enabled last.
  static engine::Ref<engine::GameObject>& Main();
  // The loader enabled last; may be gone, test before use.
  static engine::Ref<sngContentLoader>& Instance();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Builds the list once the template is in place, then loads the window of the bar's position.
  void Start() override;

  static void Reflect(engine::Reflector<sngContentLoader>& r);
};

}  // namespace app::media_library
