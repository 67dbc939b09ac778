/*
 * Copies the authored database and string id into a text component below the level when OnValidate
 * is called, and lists the fields to be serialized.
 */
#include "frameworks/tasks/level_texts.h"

namespace frameworks::tasks {

KL_REGISTER(LevelTexts)
KL_REGISTER(RandomItemData)

void LevelTexts::OnValidate() {
  _textV2 = GetComponentInChildren<core::localization::LocalizedTextV2>(true);
  // The text is looked up again on each call; with none below, the authored values simply stay
  // here.
  if (!_textV2) return;
  _textV2->localizedDatabase = _localizedDatabase;
  _textV2->localizedStringId = _localizedStringId;
}

void LevelTexts::Reflect(engine::Reflector<LevelTexts>& r) {
  r.Field("_localizedDatabase", &LevelTexts::_localizedDatabase).Field("_localizedStringId", &LevelTexts::_localizedStringId);
}

void RandomItemData::Reflect(engine::Reflector<RandomItemData>& r) {
  r.Field("randomItemSet", &RandomItemData::randomItemSet);
}

}  // namespace frameworks::tasks
