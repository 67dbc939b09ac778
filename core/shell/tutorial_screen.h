#pragma once
// The paged voice tutorial: one page at a time with its clip in the current language; the last
// page's button is bound in content (normally EndSave and the close).
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace core::shell {

class TutorialScreen : public engine::Behaviour {
  KL_COMPONENT(TutorialScreen, engine::Behaviour)

 public:
  // 1 once the tutorial was walked to its end; the 3D world reads it.
  static constexpr std::string_view IsFirstOpen = "First";

  std::vector<engine::Ref<engine::GameObject>> pages;
  std::vector<engine::Ref<engine::AudioClip>> audios;     // Russian, one per page
  std::vector<engine::Ref<engine::AudioClip>> audiosuzb;  // Uzbek, one per page
  engine::Ref<engine::AudioSource> Audio;

  void Awake() override;
  void ButtonBinder();
  void NextPage();
  void EndSave();
  int currentPageIndex() const { return currentPageIndex_; }

  static void Reflect(engine::Reflector<TutorialScreen>& r);

 private:
  int currentPageIndex_ = -1;
};

}  // namespace core::shell
