/*
 * Serves the answer-feedback phrase sets and draws phrases from them. The two static getters go
 * through Shared, which keeps the loaded set in the caller's static handle, so a set is loaded on
 * the first request and reused afterwards. GetRandomSound then works on one set: it picks the list
 * for the locale, refuses an empty one and returns a copy of an entry.
 */
#include "frameworks/question_list/kostil_zvukov.h"

#include <stdexcept>

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace frameworks::question_list {

KL_REGISTER(KostilZvukov)

namespace {

KostilZvukov* Shared(engine::Ref<KostilZvukov>& slot, const char* path) {
  if (!slot) {
    // A failed load leaves the slot empty, so the next request tries the path again and logs
    // again.
    slot = engine::Resources::Load<KostilZvukov>(path);
    if (!slot) engine::Log::Errorf("KostilZvukov: no phrase set \"{}\"", path);
  }
  return slot.get();
}

}  // namespace

// Function-local statics: they go before the handle registry does at exit.
KostilZvukov* KostilZvukov::CorrectAnswerDatabase() {
  static engine::Ref<KostilZvukov> correctAnswerDictionary;
  return Shared(correctAnswerDictionary, CorrectPath);
}
KostilZvukov* KostilZvukov::WrongAnswerDatabase() {
  static engine::Ref<KostilZvukov> wrongAnswerDictionary;
  return Shared(wrongAnswerDictionary, WrongPath);
}

Tuple2 KostilZvukov::GetRandomSound(core::localization::Locale locale) const {
  const std::vector<Tuple2>* list = nullptr;
  switch (locale) {
    case core::localization::Locale::Ru: list = &russianTextAudio; break;
    case core::localization::Locale::Uz: list = &uzbekTextAudio; break;
    case core::localization::Locale::En: list = &englishTextAudio; break;
    default: throw std::out_of_range("locale");
  }
  if (list->empty()) throw std::out_of_range("KostilZvukov: no phrase for the language in \"" + name() + "\"");
  // A single entry is returned without drawing a random number.
  if (list->size() == 1) return list->front();
  // This relies on Range leaving out its upper bound: three entries must give index 0, 1 or 2.
  return (*list)[engine::Random::Range(0, static_cast<int>(list->size()))];
}

void Tuple2::Reflect(engine::Reflector<Tuple2>& r) { r.Field("text", &Tuple2::text).Field("audio", &Tuple2::audio); }

void KostilZvukov::Reflect(engine::Reflector<KostilZvukov>& r) {
  r.Field("russianTextAudio", &KostilZvukov::russianTextAudio)
      .Field("uzbekTextAudio", &KostilZvukov::uzbekTextAudio)
      .Field("englishTextAudio", &KostilZvukov::englishTextAudio);
}

}  // namespace frameworks::question_list
