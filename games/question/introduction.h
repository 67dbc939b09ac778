#pragma once
// The optional first screen of a question-sequence lesson: a text, a header, a picture and a clip.
#include <optional>
#include <string>

#include "core/localization/localized_audio.h"
#include "core/localization/localized_database.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "frameworks/utility/position_2d.h"
#include "games/question/i_game.h"
#include "games/question/scene_items.h"

namespace games::question {

class GameConstructor;

class Introduction : public ISceneInOut {
 public:
  bool hasIntroductionText = false;
  bool hasHeaderText = false;
  bool hasIntroductionAudio = false;
  bool hasIntroductionImage = false;
  std::string NextButtonText;
  std::string IntroductionText;
  std::optional<frameworks::utility::Position2D> introductionTextPosition;
  std::string headerText;
  std::optional<frameworks::utility::Position2D> headerTextPosition;
  engine::Ref<engine::Sprite> introductionImage;
  std::optional<frameworks::utility::Position2D> introductionImagePosition;
  engine::Ref<engine::AudioClip> introductionAudio;
  // The same in each language: when set they take the place of the texts and the clip above.
  engine::Ref<core::localization::LocalizedDatabase> localizedDatabase;
  int introductionTextId = 0;
  int headerTextId = 0;
  engine::Ref<core::localization::LocalizedAudio> localizedIntroductionAudio;
  AnimationType animationInType = AnimationType::Fade;
  AnimationType animationOutType = AnimationType::Fade;

  RendererList animatedObjects;
  engine::Ref<engine::GameObject> parentObject;
  engine::Ref<GameConstructor> gameConstructor;

  // Builds the parts hidden, then (1 s later) enters and plays the clip; a routine of the lesson.
  void Init(engine::GameObject* introductionParent, GameConstructor* constructor);
  engine::Task<void> SceneIn() override;
  engine::Task<void> SceneOut() override;
  // The texts and the clip in the current language.
  std::string ShownText(int id, const std::string& asEntered) const;
  engine::Ref<engine::AudioClip> SpokenClip() const;

  static void Reflect(engine::Reflector<Introduction>& r);

 private:
  engine::Task<void> Show();
};

}  // namespace games::question
