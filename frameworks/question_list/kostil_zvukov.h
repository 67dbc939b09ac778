#pragma once
// The spoken answer-feedback phrases, one list per language; the question-sequence lesson picks
// one at random after each answer. The two shared sets are loaded once, on first use.
#include <string>
#include <vector>

#include "core/localization/locale.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"

namespace frameworks::question_list {

struct Tuple2 {
  std::string text;                  // the phrase shown
  engine::Ref<engine::AudioClip> audio;  // the phrase spoken

  static void Reflect(engine::Reflector<Tuple2>& r);
};

class KostilZvukov : public engine::ScriptableObject {
  KL_ASSET(KostilZvukov, engine::ScriptableObject)

 public:
  static constexpr const char* CorrectPath = "Correct Text Audio";
  static constexpr const char* WrongPath = "Wrong Text Audio";

  std::vector<Tuple2> russianTextAudio;
  std::vector<Tuple2> uzbekTextAudio;
  std::vector<Tuple2> englishTextAudio;

  // The shared sets; null (logged) when the asset is missing.
  static KostilZvukov* CorrectAnswerDatabase();
  static KostilZvukov* WrongAnswerDatabase();

  // A uniformly drawn entry of the language's list. std::out_of_range naming "locale" for a
  // value outside the three languages; std::out_of_range as well for an empty list.
  Tuple2 GetRandomSound(core::localization::Locale locale) const;

  static void Reflect(engine::Reflector<KostilZvukov>& r);
};

}  // namespace frameworks::question_list
