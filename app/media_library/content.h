#pragma once
// A media list kind: builds the list's placeholder cards, fills them page by page around the
// scroll position, and opens (second step) and plays (third step) what the child taps. The
// four kinds (films, serials, songs, audiobooks) differ in their store and their pages.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/media_library/cover_type.h"
#include "core/media_store/cached_sprites.h"
#include "core/media_store/stored_model.h"
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace app::media_library {

class sngContentLoader;
class sngContentPrefabController;

class Content : public engine::Record {
  KL_RECORD(Content, engine::Record)

 public:
  static constexpr int Range = 15;
  static constexpr int PageSize = 25;

  engine::Ref<engine::Text> ContentName;
  std::string name;
  CoverType coverType = CoverType::Video;
  engine::Ref<sngContentPrefabController> ContentPrefab;

  std::vector<engine::Ref<sngContentPrefabController>> Obs;
  int _obsCount = 0;
  int leftBorder = 0;
  int rightBorder = 0;
  int leftPage = 0;
  int rightPage = 0;
  float scaledValue = 0;
  int PageNum = 0;
  bool InLoad = false;
  engine::CancellationSource _tokenSource;

  // The loader whose routines run this list's steps (set when the loader wakes).
  engine::Ref<sngContentLoader> owner;

  ~Content() override = default;

  engine::Task<void> Init();
  // Registered on the scroll bar. A report that comes while an update runs is kept (the last
  // one wins) and updated for once the running update ends, so the final position always loads.
  void UpdateContent(float value);

  virtual engine::Task<int> PreLoad() = 0;
  virtual engine::Task<bool> LoadFirstGate(int page) = 0;
  virtual engine::Task<void> LoadSecondGate(std::string id) = 0;
  virtual engine::Task<void> LoadThirdGate(std::string id, std::string parentid) = 0;
  // Which picture table the list's covers go to.
  virtual core::media_store::SngKind kind() const = 0;

  // Starts a step of this list on the owner's routines; false when the list is gone.
  bool Run(std::function<engine::Task<void>()> step);

  static void Reflect(engine::Reflector<Content>& r);

 protected:
  // Fills the cards of `page` from the kind's loaded page; false when the page is not there.
  template <class TView, class Caption, class Picture>
  bool FillPage(const core::media_store::StoredModel<TView>& model, int page, Caption caption, Picture picture);
  // The item of that id in the kind's loaded pages, or null.
  template <class TView>
  static const TView* FindItem(const core::media_store::StoredModel<TView>& model, const std::string& id);

 private:
  engine::Task<void> RunUpdate(float value);
  std::optional<float> pendingValue_;
};

}  // namespace app::media_library

#include "app/media_library/content_fill.h"
