#pragma once
// One placeable piece of the home: its model variants under "Mesh Parent", the mesh controller
// that lifts them while the piece is carried, and the base cells that test for overlap.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/physics/colliders_3d.h"

namespace world::furniture {

class FurnitureColliderCell : public engine::Behaviour {
  KL_COMPONENT(FurnitureColliderCell, engine::Behaviour)

 public:
  static constexpr float kHalfExtent = 1.0f / 6.0f;
  engine::Ref<engine::GameObject> greenPlate;
  engine::Ref<engine::GameObject> redPlate;
  engine::Ref<engine::BoxCollider> boxCollider;
  int fLayer = 0;  // layer mask of what counts as an obstacle

  // Shows red and reports true when something of `fLayer` is in the cell's small cube.
  bool OverlapColored();
  void MakeRed();
  void MakeGreen();
  void DisableCollider();
  void EnableCollider();

  void Awake() override;
  static void Reflect(engine::Reflector<FurnitureColliderCell>& r);
};

class FurnitureMeshController : public engine::Behaviour {
  KL_COMPONENT(FurnitureMeshController, engine::Behaviour)

 public:
  float liftHeight = 0.5f;
  engine::Ref<engine::Transform> parent;
  bool isLifted = false;

  void AddObstacle();
  void Awake() override;
  void Update() override;
  static void Reflect(engine::Reflector<FurnitureMeshController>& r);
};

class FurnitureController : public engine::Behaviour {
  KL_COMPONENT(FurnitureController, engine::Behaviour)

 public:
  static constexpr int MaxFurnitureSize = 10;
  int width = 1;
  int length = 1;
  engine::Ref<engine::GameObject> colliderCellPrefab;
  engine::Ref<engine::Transform> t;
  engine::Ref<engine::Transform> meshParent;
  int currentMeshIndex = 0;
  std::vector<engine::Ref<FurnitureColliderCell>> baseColliders;
  engine::Ref<FurnitureMeshController> furnitureMeshController;

  void RotateLeft();
  void RotateRight();
  void SelectNextMesh();
  void SelectPrevMesh();
  void SelectMesh(int n);
  void SetPosition(engine::Vector3 p);
  void DisableColliders();
  void EnableColliders();
  void LiftMesh();
  void LowerMesh();
  bool OverlapColored();
  void AddObstacle();

  void Awake() override;
  static void Reflect(engine::Reflector<FurnitureController>& r);

 private:
  int VariantCount() const;
  void ShowVariant(int i, bool on);
};

}  // namespace world::furniture
