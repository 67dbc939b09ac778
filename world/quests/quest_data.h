#pragma once
// The quest catalogue's data: quests with their ids and titles, the lists they are authored in,
// the quest givers' records and the speakers' emotion pictures.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/localization/localized_database.h"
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

  IdentifiableQuestObject() = default;
  // A copy of an object that is its own parent is its own parent too, never the original's.
  IdentifiableQuestObject(const IdentifiableQuestObject& o);
  IdentifiableQuestObject& operator=(const IdentifiableQuestObject& o);
  virtual ~IdentifiableQuestObject() = 0;

  // The id's part at idPos as a number; 0 when that part is missing or not a number.
  int SubId() const;
  std::string BaseId() const;
  const IdentifiableQuestObject* Parent() const { return parent; }
  // Only the first parent given is kept.
  void Parent(const IdentifiableQuestObject* value) {
    if (!parent) parent = value;
  }
  int ParentSubId() const { return parent ? parent->SubId() : 0; }

 protected:
  const IdentifiableQuestObject* parent = nullptr;
};

struct LocalizedIdentifiableQuestObject : IdentifiableQuestObject {
  engine::Ref<core::localization::LocalizedDatabase> localizedDatabase;
  int localizedStringId = 0;
  core::localization::LocalizedString cachedLocalizedString;  // what the run time reads
};

struct QuestObject : LocalizedIdentifiableQuestObject {
  // A quest is numbered by its last two digits and is its own parent.
  QuestObject();
  explicit QuestObject(std::string questId);

  std::vector<engine::Ref<QuestState>> _states;

  static void Reflect(engine::Reflector<QuestObject>& r);
};

struct QuestsList {
  QuestsEnum::Type Type = QuestsEnum::Type::main;
  QuestsEnum::Characters Characters = QuestsEnum::Characters::babulya;
  std::vector<QuestObject> Quests;

  QuestsList() = default;
  QuestsList(QuestsEnum::Type type, QuestsEnum::Characters giver) : Type(type), Characters(giver) {}
  QuestsList(const QuestsList& other) = default;
  QuestsList& operator=(const QuestsList& other) = default;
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
  // The catalogue being authored; nothing sets it at run time.
  static engine::Ref<QuestsDatabase> qdb;
  engine::Ref<core::localization::LocalizedDatabase> localizedDatabase;  // quest and state titles
  std::vector<QuestsList> _questsDatabase;

  // The quest of a five-digit id: the first list of its kind and giver, then its 1-based
  // position there. Anything else (a short or non-digit id, no such list or position) is none.
  std::optional<QuestObject> GetQuest(const std::string& QuestId) const;
  static void Reflect(engine::Reflector<QuestsDatabase>& r);
};

}  // namespace world::quests
