/*
 * One flag, audioEnabled, decides both the volume the next press sets and the text the label
 * shows. Awake takes it from the listener, hooks the button and registers for language changes.
 * Call changes volume and flag together, and the label is redrawn after each press and each
 * language change.
 */
#include "core/shell/mute_sound_button.h"

#include "core/localization/localization.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"

namespace core::shell {

KL_REGISTER(MuteSoundButton)

using core::localization::Localization;

void MuteSoundButton::Awake() {
  audioEnabled = engine::AudioListener::volume() > 0;
  if (auto* button = GetComponent<engine::Button>()) {
    // The listener captures a Ref instead of the bare pointer, so it can test the component before
    // calling it.
    engine::Ref<MuteSoundButton> self(this);
    button->onClick.AddListener([self] {
      if (self) self->Call();
    });
  } else {
    engine::Log::Errorf("MuteSoundButton on '{}' has no Button", name());
  }
  buttonText = GetComponentInChildren<engine::Text>(true);
  Localization::Instance().RegisterLocalizableTarget(this);
  ShowLabel();
}

// Ends the registration made in Awake, which handed over a pointer to this object.
void MuteSoundButton::OnDestroy() { Localization::Instance().RemoveLocalizableTarget(this); }

void MuteSoundButton::Call() {
  // Only 0 and 1 are ever set: a volume of 0.3 at the start counts as on, goes to 0 at the first
  // press and to 1 at the second.
  engine::AudioListener::setVolume(audioEnabled ? 0.0f : 1.0f);
  audioEnabled = !audioEnabled;
  ShowLabel();
}

void MuteSoundButton::ChangeLocale(core::localization::Locale) { ShowLabel(); }

void MuteSoundButton::ShowLabel() {
  if (!buttonText) return;
  const int id = audioEnabled ? disableSoundStringId : enableSoundStringId;
  // When the lookup finds nothing, the label keeps its former text.
  if (const auto* s = core::localization::LocalizedDatabase::LookUp(ldb.get(), id, name()))
    buttonText->setText(core::localization::LocalizedStringExtensions::GetCurrentLocaleValue(*s));
}

void MuteSoundButton::Reflect(engine::Reflector<MuteSoundButton>& r) {
  r.Field("ldb", &MuteSoundButton::ldb)
      .Field("disableSoundStringId", &MuteSoundButton::disableSoundStringId)
      .Field("enableSoundStringId", &MuteSoundButton::enableSoundStringId);
  r.Method("Call", &MuteSoundButton::Call);
}

}  // namespace core::shell
