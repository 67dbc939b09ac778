/*
 * Resolves quest ids and describes the catalogue's stored fields. GetQuest splits a five-digit id
 * into list kind, giver and position, then returns a copy of the quest found there. Quest objects
 * number themselves from a slice of the same id and act as their own parent, a link that
 * construction sets and copying has to rebuild. The speaker code pairs emotion indexes with
 * pictures and names.
 */
#include "world/quests/quest_data.h"

#include <cctype>

#include "engine/core/log.h"
#include "world/quests/quest_state.h"

namespace world::quests {

KL_REGISTER(CharacterQuestsData)
KL_REGISTER(DialogCharacterObject)
KL_REGISTER(QuestsDatabase)

namespace {
bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  // The unsigned type matters: passing a negative char to isdigit is undefined, and non-ASCII
  // bytes can be negative.
  for (unsigned char ch : s)
    if (!std::isdigit(ch)) return false;
  return true;
}
}  // namespace

int IdentifiableQuestObject::SubId() const {
  // The bounds test keeps substr from throwing or returning a shortened part. With id "10203",
  // idPos 3 and idSize 2 the part is "03" and the result 3; with id "1020" the slice would end
  // past the string, so the result is 0.
  if (idPos < 0 || idSize <= 0 || static_cast<size_t>(idPos + idSize) > id.size()) return 0;
  const std::string part = id.substr(static_cast<size_t>(idPos), static_cast<size_t>(idSize));
  return AllDigits(part) ? std::stoi(part) : 0;
}

// A plain copy of the pointer would leave a self-parented copy pointing at the original, which
// dangles once that object goes, for instance when a vector of quests grows. Any other parent is
// shared as it is and must outlive the copy.
IdentifiableQuestObject::IdentifiableQuestObject(const IdentifiableQuestObject& o)
    : id(o.id), idPos(o.idPos), idSize(o.idSize), parent(o.parent == &o ? this : o.parent) {}

IdentifiableQuestObject& IdentifiableQuestObject::operator=(const IdentifiableQuestObject& o) {
  if (this == &o) return *this;
  id = o.id;
  idPos = o.idPos;
  idSize = o.idSize;
  parent = o.parent == &o ? this : o.parent;
  return *this;
}

// Pure virtual in the class to keep it abstract, but derived destructors still call it, so a body
// is required.
IdentifiableQuestObject::~IdentifiableQuestObject() = default;

std::string IdentifiableQuestObject::BaseId() const {
  // Keeps the id up to the end of this object's own part: "10203" with idPos 1 and idSize 2 gives
  // "102". Both clamps keep the length between 0 and the id's size.
  return id.substr(0, std::min(id.size(), static_cast<size_t>(std::max(0, idPos + idSize))));
}

engine::Ref<QuestsDatabase> QuestsDatabase::qdb;

QuestObject::QuestObject() {
  idPos = 3;
  idSize = 2;
  // The first parent given is kept, so a later Parent() call cannot replace this self link.
  Parent(this);
  // With no qdb set, the reference stays empty until something else fills it, such as reading the
  // reflected field.
  if (QuestsDatabase* db = QuestsDatabase::qdb.get()) localizedDatabase = db->localizedDatabase;
}

QuestObject::QuestObject(std::string questId) : QuestObject() { id = std::move(questId); }

void QuestObject::Reflect(engine::Reflector<QuestObject>& r) {
  // The first six fields are inherited, so their value types are spelled out to let the base
  // member pointers convert. The parent link is not a stored field; the constructor supplies it.
  r.Field<std::string>("id", &QuestObject::id)
      .Field<int>("idPos", &QuestObject::idPos)
      .Field<int>("idSize", &QuestObject::idSize)
      .Field<engine::Ref<core::localization::LocalizedDatabase>>("localizedDatabase", &QuestObject::localizedDatabase)
      .Field<int>("localizedStringId", &QuestObject::localizedStringId)
      .Field<core::localization::LocalizedString>("cachedLocalizedString", &QuestObject::cachedLocalizedString)
      .Field("_states", &QuestObject::_states);
}

void QuestsList::Reflect(engine::Reflector<QuestsList>& r) {
  r.Field("Type", &QuestsList::Type).Field("Characters", &QuestsList::Characters).Field("Quests", &QuestsList::Quests);
}

void CharacterQuestsData::Reflect(engine::Reflector<CharacterQuestsData>& r) {
  r.Field("StagePosition", &CharacterQuestsData::StagePosition)
      .Field("Pointer", &CharacterQuestsData::Pointer)
      .Field("CharacterName", &CharacterQuestsData::CharacterName);
}

std::array<engine::Ref<engine::Sprite>, 6> DialogCharacterObject::Sprites() const {
  // The order matches the default names in emotions, so one index means the same emotion in both.
  return {Standart, Gladness, Astonishment, Fatigue, Gloomy, Thoughtfulness};
}

std::array<engine::Ref<engine::Texture2D>, 6> DialogCharacterObject::Textures() const {
  // A missing picture leaves an empty entry at its index, so the later ones do not shift.
  std::array<engine::Ref<engine::Texture2D>, 6> out;
  const auto sprites = Sprites();
  for (size_t i = 0; i < sprites.size(); ++i)
    if (engine::Sprite* s = sprites[i].get()) out[i] = s->texture;
  return out;
}

std::string DialogCharacterObject::strEmotion(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= emotions.size()) return "";
  const std::string& e = emotions[static_cast<size_t>(i)];
  // One non-space character is enough, and the name is returned untrimmed.
  for (unsigned char ch : e)
    if (!std::isspace(ch)) return e;
  return "";
}

void DialogCharacterObject::Reflect(engine::Reflector<DialogCharacterObject>& r) {
  r.Field("Name", &DialogCharacterObject::Name)
      .Field("Standart", &DialogCharacterObject::Standart)
      .Field("Gladness", &DialogCharacterObject::Gladness)
      .Field("Astonishment", &DialogCharacterObject::Astonishment)
      .Field("Fatigue", &DialogCharacterObject::Fatigue)
      .Field("Gloomy", &DialogCharacterObject::Gloomy)
      .Field("Thoughtfulness", &DialogCharacterObject::Thoughtfulness)
      .Field("emotions", &DialogCharacterObject::emotions);
}

std::optional<QuestObject> QuestsDatabase::GetQuest(const std::string& QuestId) const {
  // Ids come from a preference that may hold anything: only five digits make an id.
  if (QuestId.size() != 5 || !AllDigits(QuestId)) {
    engine::Log::Errorf("QuestsDatabase: \"{}\" is not a quest id", QuestId);
    return std::nullopt;
  }
  // "10203" splits into type 1, giver 2 and position 3, which is Quests[2] of the matching list.
  // The digit check above means these conversions cannot throw.
  const int type = QuestId[0] - '0';
  const int giver = std::stoi(QuestId.substr(1, 2));
  const int n = std::stoi(QuestId.substr(3, 2));
  engine::Log::Infof("{} {} {}", type, giver, n);
  for (const QuestsList& list : _questsDatabase) {
    if (static_cast<int>(list.Type) != type || static_cast<int>(list.Characters) != giver) continue;
    // Position "00" names no quest. The search ends at the first list of this kind and giver, even
    // if a later one with the same pair is longer.
    if (n < 1 || static_cast<size_t>(n) > list.Quests.size()) return std::nullopt;
    // Returned by value: changing the result leaves the catalogue untouched, and the copy is its
    // own parent.
    return list.Quests[static_cast<size_t>(n - 1)];
  }
  return std::nullopt;
}

void QuestsDatabase::Reflect(engine::Reflector<QuestsDatabase>& r) {
  r.Field("localizedDatabase", &QuestsDatabase::localizedDatabase).Field("_questsDatabase", &QuestsDatabase::_questsDatabase);
}

}  // namespace world::quests
