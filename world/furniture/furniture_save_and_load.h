#pragma once
// The record of the home's furniture places, one per piece by object name, and its save file.
// Records of pieces missing at load are kept, so the next save writes them again.
#include <string>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "world/save/furniture_records.h"

namespace world::furniture {

class FurnitureSaveAndLoad : public engine::Behaviour {
  KL_COMPONENT(FurnitureSaveAndLoad, engine::Behaviour)

 public:
  using FurnitureItem = world::save::FurnitureSaveAndLoad::FurnitureItem;
  using FurnitureDictionary = world::save::FurnitureSaveAndLoad::FurnitureDictionary;

  static inline engine::Ref<FurnitureSaveAndLoad> Instance;
  FurnitureDictionary furnitureDataBase;

  void AddFurnitureItem(const std::string& name, float X, float Y, float Z, float Angle);
  // Records every piece below this object, then writes the file; false (logged) when it fails.
  bool SaveAllFurniture();
  // False without a readable file (the scene keeps its layout); otherwise places the pieces.
  bool LoadAllFurniture();
  bool AddObstacles();

  void Awake() override;
  static void Reflect(engine::Reflector<FurnitureSaveAndLoad>& r);

 private:
  void SaveAllFurnitureCall() { SaveAllFurniture(); }
  void LoadAllFurnitureCall() { LoadAllFurniture(); }
};

}  // namespace world::furniture
