#pragma once
// The question-sequence lesson's shared scene objects: audio sources, the Next and Help buttons,
// the text templates, the answer-feedback frames, the option frame, music and the introduction.
#include "engine/audio/audio_source.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "engine/ui/button.h"
#include "engine/ui/text_mesh_3d.h"
#include "frameworks/utility/position_2d.h"
#include "games/question/introduction.h"
#include "games/question/options_navigator.h"
#include "games/question/text_frame.h"

namespace games::question {

class MainElements {
 public:
  engine::Ref<engine::AudioClip> currentSound;
  engine::Ref<engine::AudioSource> backgroundMusicAudioSource;
  engine::Ref<engine::AudioSource> soundsAudioSource;
  engine::Ref<OptionsNavigator> optionsNavigatorPrefab;
  engine::Ref<TextFrame> correctTextFrame;
  engine::Ref<TextFrame> wrongTextFrame;
  frameworks::utility::Position2D textFramePosition;
  bool HasIntroduction = false;
  bool HasBackgroundMusic = false;
  engine::Ref<engine::Button> NextButton;
  engine::Ref<engine::Button> HelpButton;
  engine::Ref<engine::TextMesh3D> MainTextObject;
  engine::Ref<engine::TextMesh3D> HeaderTextObject;
  engine::Ref<engine::AudioClip> backgroundMusic;
  Introduction introduction;

  engine::Ref<GameConstructor> gameConstructor;
  TextFrame* CorrectAnswerTextFrame() const { return correctFrame_.get(); }
  TextFrame* WrongAnswerTextFrame() const { return wrongFrame_.get(); }

  // Builds the feedback frames, starts the music, builds the introduction; true when there is one.
  bool Init(GameConstructor* constructor);

  static void Reflect(engine::Reflector<MainElements>& r);

 private:
  engine::Ref<TextFrame> correctFrame_;
  engine::Ref<TextFrame> wrongFrame_;
  engine::Ref<engine::GameObject> frames_;  // the frames of the current start
};

}  // namespace games::question
