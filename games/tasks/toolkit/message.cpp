/*
 * Shows and hides a text by animating its scale and colour together. Awake leaves it faded out and
 * silent, and Start may show it by timer. The Show overloads that take a text go through Replace,
 * which fades the old text out, swaps text and clip, and then calls the plain Show.
 */
#include "games/tasks/toolkit/message.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "frameworks/utility/timeout.h"

namespace games::tasks {

KL_REGISTER(Message)

using frameworks::utility::Timeout;

void Message::Awake() {
  _text = GetComponent<engine::TextMesh3D>();
  _play = GetComponent<engine::AudioSource>();
  if (!_text) engine::Log::Error("Message: " + gameObject()->name() + " has no world-space text");
  if (_play) {
    // Its source may have woken first and started already.
    _play->playOnAwake = false;
    _play->Stop();
  }
  baseScale_ = transform()->localScale();
  _anim.emplace(this, false);
  _anim->SetColor(0.f);
}

void Message::Start() {
  if (!AutoStart) return;
  Timeout::Set(this, AutoStartDelay, [self = engine::Ref<Message>(this)] {
    if (self) self->Show();
  });
}

void Message::Show() {
  // Activation comes first because _anim exists only after Awake, and without it nothing below can
  // run.
  gameObject()->SetActive(true);
  if (!_anim) return;
  _anim->Scale(engine::Vector3(0, 0, 0), engine::Vector3(1, 1, 1), Fading);
  _anim->Colorize(1.f, Fading);
  if (_play && _play->clip) _play->Play();
}

void Message::Hide() {
  if (!_anim) return;
  _anim->Scale(0.f, Fading);
  _anim->Colorize(0.f, Fading);
}

void Message::Show(const std::string& text) { Replace(text, {}, std::nullopt); }
void Message::Show(const std::string& text, float delay) { Replace(text, {}, delay); }
void Message::Show(const std::string& text, engine::Ref<engine::AudioClip> clip) { Replace(text, std::move(clip), std::nullopt); }

void Message::Replace(const std::string& text, engine::Ref<engine::AudioClip> clip, std::optional<float> hideAfter) {
  if (_anim) _anim->Colorize(0.f, 0.2f);
  // The wait equals the 0.2 s fade above, so the text changes when the old one has faded.
  Timeout::Set(this, 0.2f, [self = engine::Ref<Message>(this), text, clip, hideAfter] {
    if (!self) return;
    if (self->_text) self->_text->text = text;
    if (self->_play) {
      self->_play->Stop();
      // An empty clip is stored as well, so Show finds nothing to play and the previous speech is
      // not repeated.
      self->_play->clip = clip;
    }
    self->Show();
    // The delay counts from the new text's Show, not from the call: a delay of 2 starts hiding
    // after 2.2 s, and that time includes the fade-in.
    if (hideAfter)
      Timeout::Set(self.get(), *hideAfter, [self] {
        if (self) self->Hide();
      });
  });
}

void Message::Reflect(engine::Reflector<Message>& r) {
  r.Field("Fading", &Message::Fading);
  r.Field("AutoStart", &Message::AutoStart);
  r.Field("AutoStartDelay", &Message::AutoStartDelay);
}

}  // namespace games::tasks
