#pragma once
// A riddle: its question and answer in the three languages, the question read aloud, its
// picture options and the id of the right one.
#include <vector>

#include "core/localization/localized_string.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"

namespace games::scene::riddles {

struct RiddleOption {
  engine::Ref<engine::Sprite> sprite;
  int ID = 0;

  engine::Ref<engine::Sprite> GetSprite() const { return sprite; }
  int GetID() const { return ID; }
  static void Reflect(engine::Reflector<RiddleOption>& r) { r.Field("sprite", &RiddleOption::sprite).Field("ID", &RiddleOption::ID); }
};

struct Riddle {
  core::localization::LocalizedString _question;
  core::localization::LocalizedString _answer;
  // The question read aloud, one clip per language.
  engine::Ref<engine::AudioClip> _voiceRu, _voiceUz, _voiceEn;
  std::vector<RiddleOption> _options;
  int _correctAnswer = 0;

  static void Reflect(engine::Reflector<Riddle>& r) {
    r.Field("_question", &Riddle::_question)
        .Field("_answer", &Riddle::_answer)
        .Field("_voiceRu", &Riddle::_voiceRu)
        .Field("_voiceUz", &Riddle::_voiceUz)
        .Field("_voiceEn", &Riddle::_voiceEn)
        .Field("_options", &Riddle::_options)
        .Field("_correctAnswer", &Riddle::_correctAnswer);
  }
};

}  // namespace games::scene::riddles
