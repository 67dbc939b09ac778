/*
 * Prepares the objects that a lesson's questions share: a pair of hidden feedback frames, the
 * background music and, when enabled, the introduction. Init can run again for a new start: it
 * destroys the previous frame group, builds a new one and leaves music that is already playing
 * alone. Its result tells the caller whether an introduction was started.
 */
#include "games/question/main_elements.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "games/question/game_constructor.h"

namespace games::question {

namespace {

// Copies a template under the group and keeps the copy hidden. A missing template is logged and
// gives null, so the matching accessor, CorrectAnswerTextFrame or WrongAnswerTextFrame, can return
// null too.
TextFrame* PlaceFrame(const engine::Ref<TextFrame>& original, engine::GameObject* group, engine::Vector2 at) {
  if (!original) {
    engine::Log::Error("MainElements: a feedback frame template is missing");
    return nullptr;
  }
  TextFrame* f = engine::Instantiate(original.get(), group, false);
  f->transform()->setLocalPosition({at.x, at.y, 0});
  f->gameObject()->SetActive(false);
  return f;
}

}  // namespace

bool MainElements::Init(GameConstructor* constructor) {
  gameConstructor = constructor;
  // The frames of an earlier start go; only the current pair is ever shown.
  if (frames_) engine::Destroy(frames_.get());
  engine::GameObject* group = engine::GameObject::Create("Answer Effect Text Frames");
  const engine::Vector2 at{textFramePosition.X(), textFramePosition.Y()};
  correctFrame_ = PlaceFrame(correctTextFrame, group, at);
  wrongFrame_ = PlaceFrame(wrongTextFrame, group, at);
  group->SetParent(constructor->gameObject(), true);
  // Remembering the group is what lets the next Init destroy both frames with one call.
  frames_ = group;

  // The check for playing keeps a second start from setting the track back to its beginning.
  if (HasBackgroundMusic && backgroundMusicAudioSource && !backgroundMusicAudioSource->isPlaying()) {
    backgroundMusicAudioSource->clip = backgroundMusic;
    backgroundMusicAudioSource->Play();
  }
  if (!HasIntroduction) return false;
  engine::GameObject* parent = engine::GameObject::Create("Introduction");
  parent->SetParent(constructor->gameObject(), true);
  introduction.Init(parent, constructor);
  return true;
}

// The copied frames, their group and the lesson reference are left out because Init sets them at
// each start.
void MainElements::Reflect(engine::Reflector<MainElements>& r) {
  r.Field("backgroundMusicAudioSource", &MainElements::backgroundMusicAudioSource)
      .Field("soundsAudioSource", &MainElements::soundsAudioSource)
      .Field("optionsNavigatorPrefab", &MainElements::optionsNavigatorPrefab)
      .Field("correctTextFrame", &MainElements::correctTextFrame)
      .Field("wrongTextFrame", &MainElements::wrongTextFrame)
      .Field("textFramePosition", &MainElements::textFramePosition)
      .Field("HasIntroduction", &MainElements::HasIntroduction)
      .Field("HasBackgroundMusic", &MainElements::HasBackgroundMusic)
      .Field("NextButton", &MainElements::NextButton)
      .Field("HelpButton", &MainElements::HelpButton)
      .Field("MainTextObject", &MainElements::MainTextObject)
      .Field("HeaderTextObject", &MainElements::HeaderTextObject)
      .Field("backgroundMusic", &MainElements::backgroundMusic)
      .Field("introduction", &MainElements::introduction);
}

}  // namespace games::question
