#pragma once
// The quest catalogue's data: quests with their ids and titles, the lists they are authored in,
// the quest givers' records and the speakers' emotion pictures.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/localization/localized_string.h"
#include "engine/content/assets.h"
#include "engine/content/serialize.h"
#include "world/quests/quests_enum.h"

namespace world::quests {

class QuestState;

// An id "T C C N N" with the part of it that numbers this object among its siblings.
struct IdentifiableQuestObject {
  std::string id;
  int idPos = 0;
  int idSize = 0;
  // The id's part at idPos as a number; 0 when that part is missing or not a number.
  int SubId() const;
  std::string BaseId() const;
};

struct QuestObject : IdentifiableQuestObject {
  QuestObject() {
    idPos = 3;
    idSize = 2;
  }
  explicit QuestObject(std::string questId) : QuestObject() { id = std::move(questId); }

  int localizedStringId = 0;
  core::localization::LocalizedString cachedLocalizedString;  // the title
  std::vector<engine::Ref<QuestState>> _states;

  // A quest is its own parent.
  int ParentSubId() const { return SubId(); }
  static void Reflect(engine::Reflector<QuestObject>& r);
};

struct QuestsList {
  QuestsEnum::Type Type = QuestsEnum::Type::main;
  QuestsEnum::Characters Characters = QuestsEnum::Characters::babulya;
  std::vector<QuestObject> Quests;
  static void Reflect(engine::Reflector<QuestsList>& r);
};

// One quest giver; every record under "Characters" is loaded.
class CharacterQuestsData : public engine::ScriptableObject {
  KL_ASSET(CharacterQuestsData, engine::ScriptableObject)

 public:
  engine::Vector3 StagePosition{0, 0, 0};
  bool Pointer = false;
  QuestsEnum::Characters CharacterName = QuestsEnum::Characters::babulya;
  std::vector<QuestObject> Quests;  // filled at run time by the quest dispenser

  std::string Name() const { return QuestsEnum::Name(CharacterName); }
  static void Reflect(engine::Reflector<CharacterQuestsData>& r);
};

// One speaker of dialogue lines, with six emotion pictures.
class DialogCharacterObject : public engine::ScriptableObject {
  KL_ASSET(DialogCharacterObject, engine::ScriptableObject)

 public:
  std::string Name;
  engine::Ref<engine::Sprite> Standart, Gladness, Astonishment, Fatigue, Gloomy, Thoughtfulness;
  std::vector<std::string> emotions{"Спокойствие", "Радость", "Удивление", "Утомлённость", "Угрюмость",
                                    "Задумчивость"};

  std::array<engine::Ref<engine::Sprite>, 6> Sprites() const;
  std::array<engine::Ref<engine::Texture2D>, 6> Textures() const;
  // The emotion's name, or "" when that entry is missing, empty or blank.
  std::string strEmotion(int i) const;
  static void Reflect(engine::Reflector<DialogCharacterObject>& r);
};

// The quest catalogue ("Quests/QuestsDatabase").
class QuestsDatabase : public engine::ScriptableObject {
  KL_ASSET(QuestsDatabase, engine::ScriptableObject)

 public:
  std::vector<QuestsList> _questsDatabase;

  // The quest of a five-digit id: the first list of its kind and giver, then its 1-based
  // position there. Anything else (a short or non-digit id, no such list or position) is none.
  std::optional<QuestObject> GetQuest(const std::string& QuestId) const;
  static void Reflect(engine::Reflector<QuestsDatabase>& r);
};

}  // namespace world::quests
