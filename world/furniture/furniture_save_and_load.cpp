/*
 * Carries furniture places between the scene and the save file through furnitureDataBase, where
 * the object name is the key. Awake loads the file and moves the pieces; later, pieces that are
 * put down update their records, and SaveAllFurniture reads the whole layout again before writing.
 * Since the name is the only link, a renamed piece no longer finds its record.
 */
#include "world/furniture/furniture_save_and_load.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/scene/scene.h"
#include "world/furniture/furniture_controller.h"
#include "world/save/saven_load.h"

namespace world::furniture {

KL_REGISTER(FurnitureSaveAndLoad)

namespace {
const bool kResetRegistered = (engine::Runtime::AddResetHook([] { FurnitureSaveAndLoad::Instance = nullptr; }), true);

// Depth first, the object itself before its children. An inactive object hides everything below
// it, even children that are active themselves.
engine::GameObject* ActiveBelow(engine::GameObject* g, const std::string& name) {
  if (!g->activeSelf()) return nullptr;
  if (g->name() == name) return g;
  for (size_t i = 0; i < g->childCount(); ++i)
    if (engine::GameObject* hit = ActiveBelow(g->GetChild(i), name)) return hit;
  return nullptr;
}

// The scene's active object of that name. Searched through the scene itself: while the scene
// loads, its objects are not yet active in the hierarchy the global lookup goes by.
engine::GameObject* ActiveNamed(engine::Scene* scene, const std::string& name) {
  if (scene == nullptr) return engine::GameObject::Find(name);
  for (engine::GameObject* root : scene->GetRootGameObjects())
    if (engine::GameObject* hit = ActiveBelow(root, name)) return hit;
  return nullptr;
}
}  // namespace

void FurnitureSaveAndLoad::Awake() {
  Instance = this;
  furnitureDataBase = {};
  LoadAllFurniture();
}

void FurnitureSaveAndLoad::AddFurnitureItem(const std::string& name, float X, float Y, float Z, float Angle) {
  const FurnitureItem item{name, 0, X, Y, Z, Angle};
  // Overwrites an existing record in place, so there is one entry per name and the order of
  // entries stays stable.
  for (auto& [key, value] : furnitureDataBase.entries) {
    if (key == name) {
      value = item;
      return;
    }
  }
  furnitureDataBase.entries.emplace_back(name, item);
}

bool FurnitureSaveAndLoad::SaveAllFurniture() {
  // Reads every piece again, so changes that never went through LowerMesh are saved too.
  for (FurnitureController* piece : GetComponentsInChildren<FurnitureController>(true)) {
    const engine::Transform* tr = piece->transform();
    const engine::Vector3 p = tr->localPosition();
    AddFurnitureItem(piece->gameObject()->name(), p.x, p.y, p.z, tr->localEulerAngles().y);
  }
  world::save::FurnitureSaveAndLoad::furnitureListStruct list{furnitureDataBase};
  return world::save::SavenLoad::SaveFurniture(list);
}

bool FurnitureSaveAndLoad::LoadAllFurniture() {
  auto loaded = world::save::SavenLoad::LoadFurniture();
  if (!loaded) return false;
  // Replaces the whole record, so a place noted since the last save is lost when loading again.
  furnitureDataBase = std::move(*loaded);
  for (const auto& [key, item] : furnitureDataBase.entries) {
    engine::GameObject* piece = ActiveNamed(gameObject()->scene(), item.name);
    if (piece == nullptr) continue;
    engine::Transform* tr = piece->transform();
    tr->setLocalPosition({item.X, item.Y, item.Z});
    // Only the yaw is saved, so the other two angles are kept from the scene: a piece at (10, 0,
    // 5) with a saved Angle of 90 ends at (10, 90, 5).
    const engine::Vector3 e = tr->localEulerAngles();
    tr->setLocalEulerAngles({e.x, item.Angle, e.z});
  }
  return true;
}

// Finds pieces at any depth below this object's children. Each call adds obstacles again, and the
// result is true even when there are no pieces.
bool FurnitureSaveAndLoad::AddObstacles() {
  for (size_t i = 0; i < gameObject()->childCount(); ++i)
    for (FurnitureController* piece : gameObject()->GetChild(i)->GetComponentsInChildren<FurnitureController>(true))
      piece->AddObstacle();
  return true;
}

void FurnitureSaveAndLoad::Reflect(engine::Reflector<FurnitureSaveAndLoad>& r) {
  // Bound through the private wrappers, which drop the bool result.
  r.Method("SaveAllFurniture", &FurnitureSaveAndLoad::SaveAllFurnitureCall)
      .Method("LoadAllFurniture", &FurnitureSaveAndLoad::LoadAllFurnitureCall);
}

}  // namespace world::furniture
