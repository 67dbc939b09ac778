/*
 * Keeps a scrolling list of cards filled around the visible position. Init empties the old holder,
 * connects the scrollbar, asks the list for its item count and creates one card for each item.
 * Scroll reports then reach UpdateContent, which lets one RunUpdate work at a time; that loads the
 * pages near the position and then the cards' images. InLoad and pendingValue_ link the two.
 */
#include "app/media_library/content.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/launcher/launcher_back_button_v2.h"
#include "app/media_library/sng_content_loader.h"
#include "engine/content/instantiate.h"
#include "engine/core/runtime.h"
#include "engine/core/log.h"

namespace app::media_library {

void Content::Reflect(engine::Reflector<Content>& r) {
  r.Field("ContentName", &Content::ContentName)
      .Field("name", &Content::name)
      .Field("coverType", &Content::coverType)
      .Field("ContentPrefab", &Content::ContentPrefab);
}

// Returns false if the owning loader is gone or does not start the routine. A std::exception from
// the step is logged here and goes no further.
bool Content::Run(std::function<engine::Task<void>()> step) {
  sngContentLoader* loader = owner.get();
  if (!loader) return false;
  return loader->StartRoutine([step = std::move(step)]() -> engine::Task<void> {
    try {
      co_await step();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("media list: ") + e.what());
    }
  });
}

engine::Task<void> Content::Init() {
  if (engine::Text* label = ContentName.get()) label->setText(name);
  sngContentLoader* loader = sngContentLoader::Instance().get();
  engine::GameObject* holder = loader ? loader->contentHolder.get() : nullptr;
  if (holder) {
    // Collected first, because destroying a child could change the list being walked.
    std::vector<engine::GameObject*> old;
    for (const auto& child : holder->children()) old.push_back(child.get());
    for (engine::GameObject* g : old) engine::Destroy(g);
  }
  if (loader) {
    if (engine::Scrollbar* bar = loader->Scrollbar.get()) {
      // The listener reaches the list through the loader on each report, so it updates whichever
      // content is current and holds no pointer to this one.
      engine::Ref<sngContentLoader> self = owner;
      bar->onValueChanged.AddListener([self](float v) {
        if (sngContentLoader* l = self.get(); l && l->content) l->content->UpdateContent(v);
      });
    }
  }
  Obs.clear();
  // Replaced and handed over before PreLoad, which already takes its token from the new source.
  _tokenSource = engine::CancellationSource();
  if (auto* back = app::launcher::LauncherBackButtonV2::Instance().get()) back->SetSngTokenSource(_tokenSource);
  _obsCount = co_await PreLoad();
  engine::GameObject* main = sngContentLoader::Main().get();
  sngContentPrefabController* prefab = ContentPrefab.get();
  if (_obsCount > 0 && (!main || !prefab))
    engine::Log::Error("media list '" + name + "': no card template or card container");
  for (int i = 0; i < _obsCount && main && prefab; ++i) {
    sngContentPrefabController* card = engine::Instantiate(prefab, main);
    if (!card) continue;
    card->kind = kind();
    card->PreLoad(coverType);
    Obs.emplace_back(card);
  }
  // Rounds up, so a partly filled last page counts: 45 items at 20 a page would give 3.
  PageNum = static_cast<int>(std::ceil(static_cast<float>(_obsCount) / static_cast<float>(PageSize)));
}

void Content::UpdateContent(float value) {
  if (InLoad) {
    // Only the latest value is kept; positions scrolled past during a load are dropped.
    pendingValue_ = value;
    return;
  }
  InLoad = true;  // set before the routine starts, so a report in the same frame waits
  // If no routine started, nothing else would clear the flag and later reports would wait forever.
  if (!Run([this, value]() { return RunUpdate(value); })) InLoad = false;
}

engine::Task<void> Content::RunUpdate(float value) {
  try {
    scaledValue = value * static_cast<float>(_obsCount);
    // With 100 items, a Range of 10 and 20 items a page, a value of 0.5 gives s = 50, borders 40
    // and 60, and pages 2 to 3.
    const int s = static_cast<int>(scaledValue);
    leftBorder = std::clamp(s - Range, 0, _obsCount);
    rightBorder = std::clamp(s + Range, 0, _obsCount);
    auto page = [this](int border) {
      int p = static_cast<int>(std::ceil(static_cast<float>(border) / static_cast<float>(PageSize)));
      return p < 1 ? 1 : (p > PageNum ? PageNum : p);
    };
    leftPage = page(leftBorder);
    rightPage = page(rightBorder);
    bool shown = true;
    for (int p = leftPage; p <= rightPage && shown; ++p) shown = co_await LoadFirstGate(p);
    if (shown) {
      const engine::CancellationToken token = _tokenSource.Token();
      // Obs can be shorter than the item count when cards could not be created, hence the second
      // bound.
      for (int i = leftBorder; i < rightBorder && i < static_cast<int>(Obs.size()); ++i)
        if (sngContentPrefabController* card = Obs[static_cast<size_t>(i)].get()) card->LoadImage(token);
    }
  } catch (const std::exception& e) {
    engine::Log::Error("media list '" + name + "': update failed: " + e.what());
  }
  // Also reached after a logged failure. The flag must be cleared before UpdateContent is called,
  // or that call would only store the value again.
  InLoad = false;
  if (pendingValue_) {
    const float next = *pendingValue_;
    pendingValue_.reset();
    UpdateContent(next);
  }
}

}  // namespace app::media_library
