/*
 * Moves the world's state between memory and three files: places, integer preferences and
 * furniture. The helpers throw SaveFileError; the preference and furniture methods catch it, log
 * it and return false, a default or nothing, while SaveData and LoadData leave it in their task
 * for the caller. Reads go through ReadBytes and writes through WriteBytes. Without the hooks
 * LoadData moves the player's transform directly and leaves the camera alone.
 */
#include "world/save/saven_load.h"

#include <fmt/format.h>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/nrbf/dictionaries.h"
#include "engine/storage/app_data.h"
#include "engine/storage/file_io.h"
#include "world/save/saved_transform.h"

namespace world::save {
namespace {

namespace nrbf = engine::nrbf;
using FurnitureSaveAndLoad::FurnitureDictionary;
using FurnitureSaveAndLoad::FurnitureItem;

// 4 shifted left by 20 bits is 4,194,304 bytes; the limit is handed to every read here.
constexpr size_t kMaxFileBytes = 4u << 20;  // as the reader's own limit

// What the scene lends to the load: the camera's transform, which also gives the name its place is
// saved under, and the two callbacks that move camera and player.
struct Hooks {
  engine::Ref<engine::Transform> rig;
  SavenLoad::PlaceRig placeRig;
  SavenLoad::WarpPlayer warpPlayer;
};
Hooks& H() {
  static Hooks* h = new Hooks;  // never destroyed: it holds engine handles
  return *h;
}
const bool kResetRegistered = (engine::Runtime::AddResetHook([] { SavenLoad::Reset(); }), true);

// The file's bytes, nothing when it is missing; throws SaveFileError when it cannot be read.
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path) {
  engine::FileBytes f = engine::ReadFileBytes(path, kMaxFileBytes);
  // Tested before ok(), so a first run without a file counts as having no data and not as an
  // error.
  if (f.status == engine::FileStatus::Missing) return std::nullopt;
  if (!f.ok()) throw SaveFileError(fmt::format("{}: {}", path, f.error));
  return std::move(f.bytes);
}

template <class T>
T Parsed(const std::string& path, nrbf::Expected<T> parsed) {
  if (!parsed) throw SaveFileError(fmt::format("{}: {}", path, parsed.error()));
  return std::move(parsed).value();
}

void WriteBytes(const std::string& path, const nrbf::Expected<std::vector<uint8_t>>& bytes) {
  // Encoding errors are raised before the disk is touched, so data that cannot be encoded leaves
  // the existing file as it was.
  if (!bytes) throw SaveFileError(fmt::format("{}: {}", path, bytes.error()));
  if (!engine::AppData::EnsureFolder()) throw SaveFileError(path + ": the data folder cannot be created");
  // The file is replaced as a whole, so a write cut short does not leave half of the new content
  // under this name.
  engine::WriteResult w = engine::WriteFileAtomic(path, bytes.value());
  if (!w) throw SaveFileError(fmt::format("{}: {}", path, w.error));
}

void LogFailure(const std::exception& e) { engine::Log::Errorf("World save file not used: {}", e.what()); }

// The preference store, empty when the file is missing; throws when the file cannot be read.
// A file that reads but does not parse is set aside, so the next answer can be stored again.
std::optional<nrbf::Int32Dictionary> ReadPrefs() {
  const std::string path = SavenLoad::PathOf(SavenLoad::kSavePrefsFile);
  // An unreadable file throws here instead of counting as empty; otherwise SetInt would go on to
  // write a store holding only its own key over it.
  auto bytes = ReadBytes(path);
  if (!bytes) return std::nullopt;
  auto parsed = nrbf::ReadInt32Dictionary(*bytes);
  if (!parsed) {
    engine::Log::Errorf("World preference file {} does not read ({}); starting with none", path, parsed.error());
    engine::SetAsideUnreadable(path, "world preference file");
    return std::nullopt;
  }
  return std::move(parsed).value();
}

// Entries are searched in order and the first match counts, the same one a reader of the list
// would meet first.
std::optional<int32_t> Lookup(const nrbf::Int32Dictionary& d, const std::string& key) {
  for (const auto& [k, v] : d.entries)
    if (k == key) return v;
  return std::nullopt;
}

// The names given to the writer for the furniture file's root and records. They are plain strings,
// so renaming the C++ types does not change the file.
const nrbf::RecordFileNames& FurnitureNames() {
  static const nrbf::RecordFileNames names{"Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
                                           "FurnitureSaveAndLoad+furnitureListStruct", "furnitureData",
                                           "FurnitureSaveAndLoad+FurnitureItem"};
  return names;
}

// The field names and value types must match what FromRecord asks for: ID as a 32-bit integer, the
// four measures as floats.
nrbf::FieldRecord ToRecord(const FurnitureItem& item) {
  return {{{"name", item.name}, {"ID", item.ID}, {"X", item.X}, {"Y", item.Y}, {"Z", item.Z}, {"Angle", item.Angle}}};
}

FurnitureItem FromRecord(const std::string& path, const nrbf::FieldRecord& r) {
  FurnitureItem item;
  // Fields are found by name, so their order in the record does not matter; a missing one throws
  // and fails the whole furniture load.
  const auto field = [&](const char* name) -> const nrbf::Field::Value& {
    for (const auto& f : r.fields)
      if (f.name == name) return f.value;
    throw SaveFileError(fmt::format("{}: furniture record without \"{}\"", path, name));
  };
  const auto number = [&](const char* name) {
    const auto& v = field(name);
    // No conversion is made: an integer stored under "X" is refused, even though it would fit a
    // float.
    if (const auto* x = std::get_if<float>(&v)) return *x;
    throw SaveFileError(fmt::format("{}: furniture field \"{}\" is not a Single", path, name));
  };
  const auto& n = field("name");
  if (const auto* s = std::get_if<std::string>(&n)) item.name = *s;  // a null name stays empty
  const auto& id = field("ID");
  if (const auto* i = std::get_if<int32_t>(&id)) {
    item.ID = *i;
  } else {
    throw SaveFileError(path + ": furniture field \"ID\" is not an Int32");
  }
  item.X = number("X");
  item.Y = number("Y");
  item.Z = number("Z");
  item.Angle = number("Angle");
  return item;
}

// Gives false when there is no file yet, and true once the places are applied, even if a name was
// absent. Everything is checked before the store is replaced, so a bad file or a missing player
// leaves the store as it was.
engine::Task<bool> LoadDataRun() {
  const std::string path = SavenLoad::PathOf(SavenLoad::kSaveDataFile);
  nrbf::FloatArrayDictionary data;
  try {
    auto bytes = ReadBytes(path);
    if (!bytes) co_return false;
    data = Parsed(path, nrbf::ReadFloatArrayDictionary(*bytes));
    for (const auto& [name, f] : data.entries) {
      // MTransform reads elements 0 to 5 without a check of its own, so five numbers would be read
      // past the end. A longer array passes, and its extra numbers are ignored.
      if (f.size() < 6) throw SaveFileError(fmt::format("{}: \"{}\" holds fewer than six numbers", path, name));
    }
  } catch (const SaveFileError& e) {
    LogFailure(e);
    // Logged and passed on, so the caller can tell a bad file from a missing one, which gives
    // false.
    throw;
  }
  engine::Ref<engine::GameObject> player = engine::GameObject::FindWithTag(SavenLoad::kPlayerTag);
  if (!player) throw SaveFileError("no object tagged \"Person\" to place");
  SavedTransform::SetNamedFloatsData(data);

  // A name the file does not hold keeps the place the scene gave it: the origin may lie off the
  // walkable ground, and older files may not know the rig.
  const auto inFile = [&data](const std::string& name) {
    for (const auto& e : data.entries)
      if (e.first == name) return true;
    engine::Log::Errorf("World save file holds no \"{}\"; it stays where the scene put it", name);
    return false;
  };
  // Places are filed under the object's name, not its tag: a renamed player no longer finds its
  // entry.
  const std::string playerName = player->name();
  if (inFile(playerName)) {
    const engine::Vector3 position = SavedTransform::Position(playerName);
    // The callback lets the scene move the player together with its walking component; setting the
    // transform is the fallback.
    if (H().warpPlayer) {
      H().warpPlayer(*player, position);
    } else {
      player->transform()->setPosition(position);
    }
    player->transform()->setRotation(SavedTransform::Rotation(playerName));
  }

  co_await engine::NextFrame();

  // The rig is read after the wait, since it may have been set or destroyed meanwhile. With no rig
  // the name test is skipped and nothing is logged.
  if (engine::Transform* rig = H().rig.get(); rig && inFile(rig->name())) {
    const engine::Vector3 p = SavedTransform::Position(rig->name());
    const engine::Quaternion q = SavedTransform::Rotation(rig->name());
    if (H().placeRig) {
      H().placeRig(p, q);
    } else {
      rig->setPosition(p);
      rig->setRotation(q);
    }
  }
  engine::Log::Info("Game data loaded!");
  co_return true;
}

// Contains no wait, so the file is written by the time the body has run. Only two entries are
// refreshed; the other names in the store are written back unchanged, so places loaded from the
// file survive the save.
engine::Task<bool> SaveDataRun() {
  engine::GameObject* player = engine::GameObject::FindWithTag(SavenLoad::kPlayerTag);
  if (player == nullptr) throw SaveFileError("no object tagged \"Person\" to save");
  SavedTransform::Copy(player);
  // Without a rig this adds nothing, and an entry loaded for it earlier stays as it was.
  SavedTransform::Copy(H().rig.get());
  const std::string path = SavenLoad::PathOf(SavenLoad::kSaveDataFile);
  WriteBytes(path, nrbf::WriteFloatArrayDictionary(SavedTransform::GetNamedFloatsData()));
  engine::Log::Info("Game data saved!");
  co_return true;
}

}  // namespace

// The two parts are joined as they are; no separator is put between them.
std::string SavenLoad::PathOf(const char* fileName) { return engine::AppData::Folder().string() + fileName; }

engine::Task<bool> SavenLoad::SaveData() { return SaveDataRun(); }
engine::Task<bool> SavenLoad::LoadData() { return LoadDataRun(); }

// Reads the whole store, changes one entry and writes it all back. False means that the value was
// not stored.
bool SavenLoad::SetInt(const std::string& key, int value) {
  try {
    nrbf::Int32Dictionary d = ReadPrefs().value_or(nrbf::Int32Dictionary{});
    bool found = false;
    for (auto& [k, v] : d.entries) {
      if (k == key) {
        v = value;
        found = true;
      }
    }
    if (!found) d.entries.emplace_back(key, value);
    // Counts overwrites as well as additions: setting a known key at version 3 writes version 4
    // with the same number of entries.
    ++d.version;
    WriteBytes(PathOf(kSavePrefsFile), nrbf::WriteInt32Dictionary(d));
    return true;
  } catch (const SaveFileError& e) {
    LogFailure(e);
    return false;
  }
}

bool SavenLoad::HasKey(const std::string& key) {
  try {
    auto d = ReadPrefs();
    // A missing file and a missing key both give false, as does an unreadable file below.
    return d && Lookup(*d, key).has_value();
  } catch (const SaveFileError& e) {
    LogFailure(e);
    return false;
  }
}

// Reads the file on every call, with nothing cached. The default also stands for a failed read, so
// a caller that must know whether a value was stored needs HasKey.
int SavenLoad::GetInt(const std::string& key, int defaultValue) {
  try {
    auto d = ReadPrefs();
    if (!d) return defaultValue;
    return Lookup(*d, key).value_or(defaultValue);
  } catch (const SaveFileError& e) {
    LogFailure(e);
    return defaultValue;
  }
}

bool SavenLoad::SaveFurniture(const FurnitureSaveAndLoad::furnitureListStruct& furnitureListData) {
  try {
    nrbf::RecordDictionary d;
    // Carried over from the caller's dictionary, not counted anew as the place file's version is.
    d.version = furnitureListData.furnitureData.version;
    for (const auto& [name, item] : furnitureListData.furnitureData.entries) d.entries.emplace_back(name, ToRecord(item));
    WriteBytes(PathOf(kFurnitureFile), nrbf::WriteRecordDictionaryRoot(d, FurnitureNames()));
    engine::Log::Info("Game data saved!");
    return true;
  } catch (const SaveFileError& e) {
    LogFailure(e);
    return false;
  }
}

// All or nothing: one unusable record gives no dictionary at all, never a partial one. The caller
// cannot tell this from a missing file except by the log.
std::optional<FurnitureSaveAndLoad::FurnitureDictionary> SavenLoad::LoadFurniture() {
  const std::string path = PathOf(kFurnitureFile);
  try {
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    auto parsed = nrbf::ReadRecordDictionaryRoot(*bytes);
    if (!parsed) {
      // Kept beside, so the next save of the scene's layout loses none of it.
      engine::Log::Errorf("World furniture file {} does not read ({}); the scene keeps its layout", path, parsed.error());
      engine::SetAsideUnreadable(path, "world furniture file");
      return std::nullopt;
    }
    const nrbf::RecordDictionary d = std::move(parsed).value();
    FurnitureDictionary out;
    out.version = d.version;
    // The key comes from the dictionary and the item's name from its record; the two are not
    // compared.
    for (const auto& [name, r] : d.entries) out.entries.emplace_back(name, FromRecord(path, r));
    engine::Log::Info("Game data loaded!");
    return out;
  } catch (const SaveFileError& e) {
    LogFailure(e);
    return std::nullopt;
  }
}

// A null rig turns camera placing and saving off; a rig with an empty callback is moved through
// its transform.
void SavenLoad::SetCameraRig(engine::Ref<engine::Transform> rig, PlaceRig place) {
  H().rig = std::move(rig);
  H().placeRig = std::move(place);
}

void SavenLoad::SetPlayerWarp(WarpPlayer warp) { H().warpPlayer = std::move(warp); }

// Drops the camera handle and both callbacks, so nothing from the earlier run is called by a later
// load.
void SavenLoad::Reset() { H() = Hooks{}; }

}  // namespace world::save
