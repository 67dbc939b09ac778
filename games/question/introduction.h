#pragma once
// The optional first screen of a question-sequence lesson: a text, a header, a picture and a clip.
#include <optional>
#include <string>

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
  AnimationType animationInType = AnimationType::Fade;
  AnimationType animationOutType = AnimationType::Fade;

  RendererList animatedObjects;
  engine::Ref<engine::GameObject> parentObject;
  engine::Ref<GameConstructor> gameConstructor;

  // Builds the parts hidden, then (1 s later) enters and plays the clip; a routine of the lesson.
  void Init(engine::GameObject* introductionParent, GameConstructor* constructor);
  engine::Task<void> SceneIn() override;
  engine::Task<void> SceneOut() override;

  static void Reflect(engine::Reflector<Introduction>& r) {
    r.Field("hasIntroductionText", &Introduction::hasIntroductionText)
        .Field("hasHeaderText", &Introduction::hasHeaderText)
        .Field("hasIntroductionAudio", &Introduction::hasIntroductionAudio)
        .Field("hasIntroductionImage", &Introduction::hasIntroductionImage)
        .Field("NextButtonText", &Introduction::NextButtonText)
        .Field("IntroductionText", &Introduction::IntroductionText)
        .Field("introductionTextPosition", &Introduction::introductionTextPosition)
        .Field("headerText", &Introduction::headerText)
        .Field("headerTextPosition", &Introduction::headerTextPosition)
        .Field("introductionImage", &Introduction::introductionImage)
        .Field("introductionImagePosition", &Introduction::introductionImagePosition)
        .Field("introductionAudio", &Introduction::introductionAudio)
        .Field("animationInType", &Introduction::animationInType)
        .Field("animationOutType", &Introduction::animationOutType);
  }

 private:
  engine::Task<void> Show();
};

}  // namespace games::question
