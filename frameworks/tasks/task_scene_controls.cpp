/*
 * Drives the pointer feedback and click of the intro repeat button, and the fade of an object at
 * scene start. Awake looks up the components first, and the handlers then reuse them. Clicks leave
 * through TaskSceneHooks, so the controller is not called directly here.
 */
#include "frameworks/tasks/task_scene_controls.h"

#include "core/animation_tasks/sequence/fade.h"
#include "engine/core/log.h"
#include "frameworks/tasks/task_scene_hooks.h"

namespace frameworks::tasks {

KL_REGISTER(RepeatIntroAudioClip)
KL_REGISTER(OnStartAnimation)
KL_REGISTER(ButtonEffect)

void RepeatIntroAudioClip::Awake() {
  _image = GetComponent<engine::Image>();
  SetAlpha(IdleAlpha);
  _introSoundButton = GetComponent<engine::Button>();
  if (!_introSoundButton) {
    engine::Log::Error("RepeatIntroAudioClip: no Button on its object");
    return;
  }
  // The listener holds a Ref and tests it on each click, because the button may outlive this
  // component.
  engine::Ref<RepeatIntroAudioClip> self(this);
  _introSoundButton->onClick.AddListener([self] {
    // The audio module finds the AudioController in the button's parents.
    if (self) TaskSceneHooks::RepeatIntroAudioClip(self->gameObject());
  });
}

void RepeatIntroAudioClip::OnPointerEnter(const engine::PointerEventData&) { SetAlpha(1); }
void RepeatIntroAudioClip::OnPointerExit(const engine::PointerEventData&) { SetAlpha(IdleAlpha); }

void RepeatIntroAudioClip::SetAlpha(float a) {
  if (_image) _image->color.a = a;
}

void OnStartAnimation::Awake() {
  // Forget starts the fade without awaiting it, as Awake cannot suspend.
  core::animation_tasks::sequence::Fade(engine::Ref<engine::Component>(this), core::animation_tasks::sequence::Mode::Out)
      .RunTask()
      .Forget();
}

}  // namespace frameworks::tasks
