/*
 * Walks through pages one at a time, playing a voice clip chosen by page index and locale. Awake
 * binds the buttons of all pages but the last to NextPage, then calls it once itself, which moves
 * the index from -1 to 0 and shows the first page. EndSave records completion in the player prefs
 * and does not touch the pages.
 */
#include "core/shell/tutorial_screen.h"

#include <string>

#include "core/localization/localization.h"
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"

namespace core::shell {

KL_REGISTER(TutorialScreen)

void TutorialScreen::Awake() {
  ButtonBinder();
  NextPage();
}

void TutorialScreen::ButtonBinder() {
  engine::Ref<TutorialScreen> self(this);
  // Written as i + 1 because size() - 1 would wrap around on an empty list. With three pages,
  // pages 0 and 1 are bound.
  for (size_t i = 0; i + 1 < pages.size(); ++i) {
    if (!pages[i]) continue;
    pages[i]->SetActive(true);
    auto* button = pages[i]->GetComponentInChildren<engine::Button>(true);
    if (!button) {
      engine::Log::Warningf("TutorialScreen: page '{}' has no button", pages[i]->name());
      continue;
    }
    // Bindings authored in content are dropped too, so a press runs NextPage once and nothing
    // else.
    button->onClick.persistent.clear();
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self] {
      if (self) self->NextPage();
    });
  }
}

void TutorialScreen::NextPage() {
  // A call on the last page moves the index past the end: all pages are then hidden and no clip
  // plays.
  ++currentPageIndex_;
  using core::localization::Locale;
  const Locale locale = core::localization::Localization::Instance().currentLocale;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (!pages[i]) continue;
    if (static_cast<int>(i) != currentPageIndex_) {
      pages[i]->SetActive(false);
      continue;
    }
    if (Audio) {
      // English has no clips of its own: the source keeps the clip it was authored with.
      const auto& clips = locale == Locale::Ru ? audios : audiosuzb;
      if (locale != Locale::En) {
        if (i < clips.size()) Audio->clip = clips[i];
        else engine::Log::Warningf("TutorialScreen: no voice clip for page {}", i + 1);
      }
      Audio->Play();
    }
    pages[i]->SetActive(true);
  }
}

void TutorialScreen::EndSave() { engine::PlayerPrefs::SetInt(std::string(IsFirstOpen), 1); }

void TutorialScreen::Reflect(engine::Reflector<TutorialScreen>& r) {
  r.Field("pages", &TutorialScreen::pages)
      .Field("audios", &TutorialScreen::audios)
      .Field("audiosuzb", &TutorialScreen::audiosuzb)
      .Field("Audio", &TutorialScreen::Audio);
  r.Method("NextPage", &TutorialScreen::NextPage).Method("EndSave", &TutorialScreen::EndSave);
}

}  // namespace core::shell
