#pragma once
// One card of a media list: "..." and the loading picture until its page arrives, then the
// item's caption and, once it comes into view, its picture.
#include <string>

#include "app/media_library/cover_type.h"
#include "core/media_store/media_views.h"
#include "engine/async/cancellation.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app::media_library {

class sngContentPrefabController : public engine::Behaviour {
  KL_COMPONENT(sngContentPrefabController, engine::Behaviour)

 public:
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Image> Cover;
  engine::Ref<engine::Image> Backcover;
  engine::Ref<engine::Image> Background;
  std::string Id;
  std::string _imageUrl;
  bool _available = false;
  bool _hasId = false;
  engine::Ref<engine::Sprite> audioLoadingSprite;
  engine::Ref<engine::Sprite> videoLoadingSprite;
  CoverType _coverType = CoverType::Video;
  // The picture table of the list's kind (items of different kinds may share ids).
  core::media_store::SngKind kind = core::media_store::SngKind::Film;

  static float AspectRatio(CoverType t) { return t == CoverType::Audio ? 1.0f : 0.8f; }
  engine::Sprite* GetLoadingSprite(CoverType t) const {
    return (t == CoverType::Audio ? audioLoadingSprite : videoLoadingSprite).get();
  }

  void PreLoad(CoverType coverType);
  void SetContent(const std::string& id, const std::string& name, const std::string& imageUrl, CoverType coverType);
  void LoadImage(engine::CancellationToken token) { LoadImage(_imageUrl, token); }
  void LoadImage(const std::string& imageUrl, engine::CancellationToken token);
  // The card's button: opens the item's detail page.
  void LoadContent();

  void OnDisable() override;

  static void Reflect(engine::Reflector<sngContentPrefabController>& r);

 private:
  bool fetching_ = false;
};

}  // namespace app::media_library
