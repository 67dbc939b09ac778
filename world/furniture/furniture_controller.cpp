/*
 * Makes up one furniture piece from three cooperating components. FurnitureController turns, moves
 * and switches the variants, and passes the rest on to the parts it collected in Awake: the cells,
 * which test for obstacles and show the result in colour, and the mesh controller, which holds the
 * model at its height. A carry runs DisableColliders, LiftMesh, repeated OverlapColored calls,
 * then EnableColliders and LowerMesh, and that last call also records the piece's place.
 */
#include "world/furniture/furniture_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics_3d.h"
#include "world/furniture/furniture_save_and_load.h"

namespace world::furniture {

KL_REGISTER(FurnitureColliderCell)
KL_REGISTER(FurnitureMeshController)
KL_REGISTER(FurnitureController)

namespace {
// Looks at direct children only and returns the first match, or null when there is none.
engine::GameObject* ChildNamed(engine::GameObject* g, const std::string& name) {
  for (size_t i = 0; i < g->childCount(); ++i)
    if (g->GetChild(i)->name() == name) return g->GetChild(i);
  return nullptr;
}
void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
  if (engine::GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

void FurnitureColliderCell::Awake() {
  greenPlate = ChildNamed(gameObject(), "green");
  redPlate = ChildNamed(gameObject(), "red");
  boxCollider = GetComponent<engine::BoxCollider>();
}

bool FurnitureColliderCell::OverlapColored() {
  // Half extents of 1/6 make a cube with sides of 1/3, centred on the cell. Its rotation is a
  // constant and does not follow the piece.
  const engine::Vector3 h{kHalfExtent, kHalfExtent, kHalfExtent};
  if (engine::Physics::CheckBox(transform()->position(), h, engine::Quaternion(1, 0, 0, 0), fLayer,
                                engine::QueryTriggerInteraction::Ignore)) {
    MakeRed();
    return true;
  }
  MakeGreen();
  return false;
}

void FurnitureColliderCell::MakeRed() {
  SetActive(redPlate, true);
  SetActive(greenPlate, false);
}

void FurnitureColliderCell::MakeGreen() {
  SetActive(greenPlate, true);
  SetActive(redPlate, false);
}

void FurnitureColliderCell::DisableCollider() {
  if (auto* c = boxCollider.get()) c->setEnabled(false);
}

// The plates are a guide for carrying, so both are hidden once the piece stands again.
void FurnitureColliderCell::EnableCollider() {
  if (auto* c = boxCollider.get()) c->setEnabled(true);
  SetActive(greenPlate, false);
  SetActive(redPlate, false);
}

void FurnitureMeshController::Awake() {
  if (engine::GameObject* p = gameObject()->parent()) parent = p->transform();
}

// Sets the world position from the parent on every frame, so any offset given to this object
// elsewhere is overwritten. With the parent at y = 1 and the default liftHeight, a lifted mesh
// sits at 1.5 and a lowered one at 1.
void FurnitureMeshController::Update() {
  const engine::Transform* p = parent.get();
  if (p == nullptr) return;
  transform()->setPosition(p->position() + engine::Vector3(0, isLifted ? liftHeight : 0, 0));
}

// Gives an obstacle to each direct child, not to this object. There is no check for an existing
// one, so it is meant to be called once.
void FurnitureMeshController::AddObstacle() {
  for (size_t i = 0; i < gameObject()->childCount(); ++i) gameObject()->GetChild(i)->AddComponent<engine::NavMeshObstacle>();
}

void FurnitureController::Awake() {
  t = transform();
  if (engine::GameObject* m = ChildNamed(gameObject(), "Mesh Parent")) meshParent = m->transform();
  // Emptied first so that a repeated Awake would not list the cells twice.
  baseColliders.clear();
  for (FurnitureColliderCell* c : GetComponentsInChildren<FurnitureColliderCell>(true)) baseColliders.emplace_back(c);
  furnitureMeshController = GetComponentInChildren<FurnitureMeshController>(true);
}

void FurnitureController::RotateLeft() {
  // Multiplying on the right applies the quarter turn about the piece's own vertical axis.
  transform()->setRotation(transform()->rotation() * engine::EulerToQuaternion({0, -90, 0}));
}

void FurnitureController::RotateRight() {
  transform()->setRotation(transform()->rotation() * engine::EulerToQuaternion({0, 90, 0}));
}

// Zero without a mesh parent, which makes SelectNextMesh and SelectPrevMesh return before the
// modulo or the wrap-around.
int FurnitureController::VariantCount() const {
  const engine::Transform* m = meshParent.get();
  return m ? static_cast<int>(m->childCount()) : 0;
}

// An index out of range is ignored, so callers may pass a currentMeshIndex that no longer fits.
void FurnitureController::ShowVariant(int i, bool on) {
  engine::Transform* m = meshParent.get();
  if (m == nullptr || i < 0 || i >= VariantCount()) return;
  m->GetChild(static_cast<size_t>(i))->gameObject()->SetActive(on);
}

void FurnitureController::SelectNextMesh() {
  const int n = VariantCount();
  if (n == 0) return;
  ShowVariant(currentMeshIndex, false);
  // Wraps at the end: with three variants the index goes 0, 1, 2, 0.
  currentMeshIndex = (currentMeshIndex + 1) % n;
  ShowVariant(currentMeshIndex, true);
}

void FurnitureController::SelectPrevMesh() {
  const int n = VariantCount();
  if (n == 0) return;
  ShowVariant(currentMeshIndex, false);
  // Zero needs its own case, since (0 - 1) % 3 is -1 in C++ and not 2.
  currentMeshIndex = currentMeshIndex == 0 ? n - 1 : currentMeshIndex - 1;
  ShowVariant(currentMeshIndex, true);
}

// Everything is hidden before n is checked, so an n out of range leaves no variant visible and
// currentMeshIndex unchanged.
void FurnitureController::SelectMesh(int n) {
  for (int i = 0; i < VariantCount(); ++i) ShowVariant(i, false);
  if (n < 0 || n >= VariantCount()) return;
  currentMeshIndex = n;
  ShowVariant(n, true);
}

void FurnitureController::SetPosition(engine::Vector3 p) { transform()->setPosition(p); }

void FurnitureController::DisableColliders() {
  for (auto& c : baseColliders)
    if (c) c->DisableCollider();
}

void FurnitureController::EnableColliders() {
  for (auto& c : baseColliders)
    if (c) c->EnableCollider();
}

// Sets just the flag; the model moves at the mesh controller's next Update.
void FurnitureController::LiftMesh() {
  if (auto* m = furnitureMeshController.get()) m->isLifted = true;
}

void FurnitureController::LowerMesh() {
  if (auto* m = furnitureMeshController.get()) m->isLifted = false;
  if (FurnitureSaveAndLoad* s = FurnitureSaveAndLoad::Instance.get()) {
    // Local position and yaw are stored because LoadAllFurniture sets them back as local values.
    // The key is the object's name, so pieces that share a name share one record.
    const engine::Vector3 p = transform()->localPosition();
    s->AddFurnitureItem(gameObject()->name(), p.x, p.y, p.z, transform()->localEulerAngles().y);
  }
}

bool FurnitureController::OverlapColored() {
  bool any = false;
  // There is no early return on a hit: every cell has to run its test to get its colour. If the
  // first of four cells is blocked, the other three still turn red or green.
  for (auto& c : baseColliders)
    if (c && c->OverlapColored()) any = true;
  return any;
}

void FurnitureController::AddObstacle() {
  if (auto* m = furnitureMeshController.get()) m->AddObstacle();
}

void FurnitureColliderCell::Reflect(engine::Reflector<FurnitureColliderCell>& r) {
  r.Field("fLayer", &FurnitureColliderCell::fLayer);
}

void FurnitureMeshController::Reflect(engine::Reflector<FurnitureMeshController>& r) {
  r.Field("liftHeight", &FurnitureMeshController::liftHeight);
}

void FurnitureController::Reflect(engine::Reflector<FurnitureController>& r) {
  r.Field("width", &FurnitureController::width)
      .Field("length", &FurnitureController::length)
      .Field("colliderCellPrefab", &FurnitureController::colliderCellPrefab);
}

}  // namespace world::furniture
