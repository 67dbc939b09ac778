#pragma once
// The right-answer and wrong-answer popups of a stage-sequence mini-game: the holder
// MiniGameAnswerPopup shows one of its two AnswerPopup objects after a scored stage.
#include <vector>

#include "core/localization/localized_audio.h"
#include "engine/async/task.h"
#include "engine/audio/audio_source.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "frameworks/stages/awaitable_animation.h"

namespace frameworks::stages {

class AnswerPopup : public engine::Behaviour {
  KL_COMPONENT(AnswerPopup, engine::Behaviour)

 public:
  // Collects the popup's start and end animations (on and below, inactive included).
  void InitComponents();
  // Start animations, the remark in the interface language, end animations.
  engine::Task<void> ShopPopupAsync();

  // Set in content: the voice and the remark in three languages.
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<core::localization::LocalizedAudio> localizedAudio;

  static void Reflect(engine::Reflector<AnswerPopup>& r);

 private:
  std::vector<engine::InterfaceRef<IStartAnimation>> startAnimations;
  std::vector<engine::InterfaceRef<IEndAnimation>> endAnimations;
};

class MiniGameAnswerPopup : public engine::Behaviour {
  KL_COMPONENT(MiniGameAnswerPopup, engine::Behaviour)

 public:
  static engine::Ref<MiniGameAnswerPopup>& Current();
  engine::Ref<AnswerPopup> rightAnswerPopup;
  engine::Ref<AnswerPopup> wrongAnswerPopup;

  void Awake() override;
  // Completes once the right (true) or wrong popup has been shown and hidden again.
  static engine::Task<void> ShowResultPopup(bool isAnswerRight);

  static void Reflect(engine::Reflector<MiniGameAnswerPopup>& r);

 private:
  engine::Task<void> ShowResultPopupInternal(bool isAnswerRight);
};

}  // namespace frameworks::stages
