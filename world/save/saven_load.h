#pragma once
// The world's three save files in the app data folder, each one MS-NRBF stream:
// "/SaveData.dat" (where the player and the camera rig stood), "/SavePrefs.dat" (integers by
// name, e.g. "IsRate") and "/FurnitureData.dat" (the home's furniture). Every call reads or
// replaces its whole file; files are replaced atomically, so a failed write leaves the old
// file whole, and a file that does not read is logged and left untouched.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/async/task.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "world/save/furniture_records.h"

namespace world::save {

// A save file could not be read or written; the file is unchanged.
class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SavenLoad {
 public:
  static constexpr const char* kSaveDataFile = "/SaveData.dat";
  static constexpr const char* kSavePrefsFile = "/SavePrefs.dat";
  static constexpr const char* kFurnitureFile = "/FurnitureData.dat";
  static constexpr const char* kPlayerTag = "Person";

  // Saves the player's and the camera rig's place with the whole store; completes with true,
  // or faults (no object tagged "Person", a failed write) with the file unchanged.
  static engine::Task<bool> SaveData();
  // False at once without the file. Otherwise places the player, waits one frame, places the
  // rig and completes with true; an unreadable file or a missing player faults.
  static engine::Task<bool> LoadData();

  // Sets the key in the preference file (creating it when absent); false (logged) when the
  // file does not read or the write fails, the file then unchanged.
  static bool SetInt(const std::string& key, int value);
  static bool HasKey(const std::string& key);
  static int GetInt(const std::string& key) { return GetInt(key, -1); }
  static int GetInt(const std::string& key, int defaultValue);

  static bool SaveFurniture(const FurnitureSaveAndLoad::furnitureListStruct& furnitureListData);
  // None when the file is missing or does not read (logged); a file that reads but does not
  // parse is set aside as <name>.corrupt-<n>.
  static std::optional<FurnitureSaveAndLoad::FurnitureDictionary> LoadFurniture();

  // The world camera registers its rig: the transform whose place is saved, and how a loaded
  // place is applied (position, then rotation); without `place` the transform is set directly.
  using PlaceRig = std::function<void(const engine::Vector3& position, const engine::Quaternion& rotation)>;
  static void SetCameraRig(engine::Ref<engine::Transform> rig, PlaceRig place = {});
  // How a loaded position is given to the player (the walking component jumps it there with
  // its agent off); by default the transform's position is set.
  using WarpPlayer = std::function<void(engine::GameObject& player, const engine::Vector3& position)>;
  static void SetPlayerWarp(WarpPlayer warp);

  static std::string PathOf(const char* fileName);
  static void Reset();  // forgets the rig and the warp
};

}  // namespace world::save
