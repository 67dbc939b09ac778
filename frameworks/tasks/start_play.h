#pragma once
// The start button of a task scene. When it wakes it puts the exit button and the audio object
// on its canvas and plays the intro clip; pressed, it hides the intro, builds the task from its
// template, wires it to the scene's replay button, final scene and audio, and fades it in.
// StartPlaySA is the variant whose audio object already sits in the scene.
#include "engine/async/task.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "frameworks/tasks/task_parent.h"

namespace frameworks::tasks {

class StartPlay : public engine::Behaviour {
  KL_COMPONENT(StartPlay, engine::Behaviour)

 public:
  static constexpr const char* ExitButtonTemplate = "ToLauncher Button";

  engine::Ref<engine::Transform> audioPrefab;  // StartPlay: the template, then its instance
  engine::Ref<engine::AudioClip> finalAudioRu;
  engine::Ref<engine::AudioClip> finalAudioUz;
  engine::Ref<engine::AudioClip> gameAudio;
  engine::Ref<engine::AudioClip> introAudioRu;
  engine::Ref<engine::AudioClip> introAudioUz;
  // English clips, optional: without them English plays the Uzbek ones.
  engine::Ref<engine::AudioClip> finalAudioEn;
  engine::Ref<engine::AudioClip> introAudioEn;
  engine::Ref<engine::Transform> finalScene;
  engine::Ref<engine::Transform> replayButton;
  engine::Ref<engine::Transform> intro;
  bool _buttonInTask = false;  // a start is running
  engine::Ref<engine::Button> _startButton;
  engine::Ref<engine::Transform> gamePrefab;
  engine::Ref<TaskParent> _cacheGamePrefab;  // the live task
  engine::Ref<engine::Transform> checkButton;
  engine::Ref<engine::GameObject> _audioController;  // the audio object in use

  void Awake() override;

  // The press: started and not awaited.
  void OnStartPressed();
  engine::Task<void> StartAsync();
  // Editor button: finalScene = "Outro", intro = "Intro Panel".
  void SetupComponents();

  static void Reflect(engine::Reflector<StartPlay>& r);

 protected:
  // Steps 3 to 5 of waking: the audio object and its clips.
  virtual void SetupAudio(engine::GameObject* canvas);
  engine::AudioClip* IntroClip() const;
  engine::AudioClip* FinalClip() const;
};

class StartPlaySA : public StartPlay {
  KL_COMPONENT(StartPlaySA, StartPlay)

 public:
  static void Reflect(engine::Reflector<StartPlaySA>&) {}

 protected:
  void SetupAudio(engine::GameObject* canvas) override;
};

}  // namespace frameworks::tasks
