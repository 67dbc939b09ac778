#pragma once
// A feedback text of a task: a world-space text that grows and fades in when shown, speaks its
// clip if it has one, and shrinks and fades out when hidden.
#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/text_mesh_3d.h"
#include "frameworks/utility/animate.h"

namespace games::tasks {

class Message : public engine::Behaviour {
  KL_COMPONENT(Message, engine::Behaviour)

 public:
  float Fading = 1;
  bool AutoStart = true;
  float AutoStartDelay = 1;

  void Awake() override;
  void Start() override;

  void Show();
  void Show(const std::string& text);
  void Show(const std::string& text, float delay);
  void Show(const std::string& text, engine::Ref<engine::AudioClip> clip);
  void Hide();

  engine::TextMesh3D* text() const { return _text.get(); }

  static void Reflect(engine::Reflector<Message>& r);

 private:
  // Fades out, then after 0.2 s shows `text` with `clip` (none: silent).
  void Replace(const std::string& text, engine::Ref<engine::AudioClip> clip, std::optional<float> hideAfter);
  std::optional<frameworks::utility::Animate> _anim;
  engine::Ref<engine::TextMesh3D> _text;
  engine::Ref<engine::AudioSource> _play;
  engine::Vector3 baseScale_{1, 1, 1};
};

}  // namespace games::tasks
