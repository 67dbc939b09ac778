#include "frameworks/tasks/level_texts.h"

namespace frameworks::tasks {

KL_REGISTER(LevelTexts)
KL_REGISTER(RandomItemData)

void LevelTexts::OnValidate() {
  _textV2 = GetComponentInChildren<core::localization::LocalizedTextV2>(true);
  if (!_textV2) return;
  _textV2->localizedDatabase = _localizedDatabase;
  _textV2->localizedStringId = _localizedStringId;
}

}  // namespace frameworks::tasks
