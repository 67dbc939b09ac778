// The see-through swap on the real town: a tree's crown between the child and the camera takes
// the see-through material at the next half-second check, and the tree material once the camera
// sees the child clear again.
#include <gtest/gtest.h>

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "world/input_camera/object_hider.h"
#include "world/input_camera/projectionist.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class TownHiding : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::SceneManager::LoadScene("3Dworld"));
    host.Step(3);
    // The camera stays where the test puts it.
    GameObject* rig = GameObject::Find("Camera Root/Rig");
    ASSERT_NE(rig, nullptr);
    rig->GetComponent<world::input_camera::Projectionist>()->setEnabled(false);
    child = GameObject::FindWithTag("Person");
    ASSERT_NE(child, nullptr);
    hider = child->GetComponent<world::input_camera::ObjectHider>();
    ASSERT_NE(hider, nullptr);
    ASSERT_TRUE(hider->needtoCheck) << "the town's hider has its tree hub";
    camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
  }
  static engine::Material* MaterialOf(GameObject* g) { return g->GetComponent<engine::MeshRenderer>()->sharedMaterial.get(); }

  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  GameObject* child = nullptr;
  world::input_camera::ObjectHider* hider = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(TownHiding, ACrownBetweenTheChildAndTheCameraTurnsSeeThroughAndComesBackWhenTheViewIsClear) {
  GameObject* crown = GameObject::Find("Trees/Tree 0/Crown");
  ASSERT_NE(crown, nullptr);
  engine::Material* own = MaterialOf(crown);
  ASSERT_NE(own, nullptr) << "the crown starts with the tree material";
  EXPECT_EQ(own, hider->treeMaterial.get());
  EXPECT_EQ(engine::Resources::PathOf(hider->transparentMaterial.get()), "Mats/Transparent");
  ASSERT_LT(hider->transparentMaterial->GetColor("_Color").a, 1) << "the see-through material lets light through";
  const engine::Color crownColour = crown->GetComponent<engine::MeshRenderer>()->materialColor;

  // The child beside the tree, the camera beyond its crown on the line from the child.
  const Vector3 centre = crown->transform()->position();
  child->GetComponent<engine::NavMeshAgent>()->Warp(centre + Vector3(-4, 0, 0) - Vector3(0, centre.y, 0));
  host.Step(2);
  const Vector3 at = child->transform()->position();
  ASSERT_LT(glm::length(at - Vector3(centre.x - 4, at.y, centre.z)), 1.5f) << "the child stands beside the tree";
  camera->transform()->setPosition(at + (centre - at) * 3.0f);
  host.StepSeconds(1.1);
  EXPECT_EQ(MaterialOf(crown), hider->transparentMaterial.get()) << "the crown in the way is see-through";
  ASSERT_EQ(hider->hiddenObjects.size(), 1u);
  EXPECT_EQ(hider->hiddenObjects[0].get(), crown);
  EXPECT_EQ(crown->GetComponent<engine::MeshRenderer>()->materialColor, crownColour) << "its own green stays";
  GameObject* top = GameObject::Find("Trees/Tree 0/Crown Top");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(MaterialOf(top), nullptr) << "only the hit crown's renderer swaps";

  // The camera straight above the child: nothing in the way, the tree material is back.
  camera->transform()->setPosition(at + Vector3(0, 20, 0));
  host.StepSeconds(1.1);
  EXPECT_EQ(MaterialOf(crown), hider->treeMaterial.get());
  EXPECT_TRUE(hider->hiddenObjects.empty());
}

}  // namespace
