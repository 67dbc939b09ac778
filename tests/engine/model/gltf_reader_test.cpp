#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/model/gltf_reader.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;

namespace {

std::string Fixtures() { return std::string(KL_SOURCE_DIR) + "/tests/engine/model/fixtures"; }

class GltfModel : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetContentRoot(Fixtures()); }
  void TearDown() override { Resources::Reset(); }

  static void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
  }
  static void ExpectColour(const Color& c, float r, float g, float b, float a, const char* what) {
    EXPECT_NEAR(c.r, r, 2e-3) << what;
    EXPECT_NEAR(c.g, g, 2e-3) << what;
    EXPECT_NEAR(c.b, b, 2e-3) << what;
    EXPECT_NEAR(c.a, a, 2e-3) << what;
  }

  HeadlessHost host{"", 0.1};
};

// The nodes become objects placed as in the file, with x mirrored into the engine's left-handed
// axes; each triangle primitive draws its mesh in its material's base colour.
TEST_F(GltfModel, NodesMeshesAndColoursBecomeObjects) {
  LogCapture log;
  GameObject* tmpl = Resources::Load<GameObject>("Models/Tiny");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(tmpl->name(), "Tiny");
  EXPECT_EQ(Resources::Load<GameObject>("Models/Tiny"), tmpl) << "loaded once";
  GameObject* model = Instantiate(tmpl);
  Transform* body = model->transform()->Find("Body");
  Transform* arm = model->transform()->Find("Body/Arm");
  Transform* extra = model->transform()->Find("Body/Arm/Tri 1");
  Transform* hat = model->transform()->Find("Body/Hat");
  ASSERT_TRUE(body && arm && extra && hat);
  EXPECT_EQ(model->transform()->childCount(), 1);
  EXPECT_EQ(arm->childCount(), 1) << "the points primitive is left out";

  ExpectNear(body->localPosition(), {-1, 2, 3}, "body");
  ExpectNear(arm->localPosition(), {-0.5f, 0, 0}, "arm");
  ExpectNear(arm->localScale(), {1, 2, 1}, "arm scale");
  EXPECT_NEAR(arm->localEulerAngles().z, 270, 1e-3) << "a quarter turn about z turns the other way when mirrored";
  ExpectNear(hat->localPosition(), {0, 1, 0}, "hat from its matrix");
  ExpectNear(hat->localScale(), {2, 2, 2}, "hat scale from its matrix");

  const Mesh* box = body->gameObject()->GetComponent<MeshFilter>()->mesh.get();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->vertices.size(), 8u);
  ExpectNear(box->vertices[0], {0.5f, -0.5f, -0.5f}, "first box corner");
  ASSERT_EQ(box->triangles.size(), 12u);
  EXPECT_EQ((std::vector<int>(box->triangles.begin(), box->triangles.begin() + 6)), (std::vector<int>{0, 3, 1, 0, 2, 3}))
      << "winding swapped with the mirror";
  const Mesh* tri = arm->gameObject()->GetComponent<MeshRenderer>()->mesh();
  ASSERT_NE(tri, nullptr);
  ASSERT_EQ(tri->vertices.size(), 3u);
  ExpectNear(tri->vertices[1], {-1, 0, 0}, "triangle corner");
  EXPECT_EQ(extra->gameObject()->GetComponent<MeshFilter>()->mesh->triangles, (std::vector<int>{0, 2, 1}))
      << "a primitive without indices draws its vertices in order";

  ExpectColour(body->gameObject()->GetComponent<MeshRenderer>()->materialColor, 1, 0, 0, 1, "red");
  ExpectColour(arm->gameObject()->GetComponent<MeshRenderer>()->materialColor, 0.5f, 0.5f, 0.5f, 0.5f,
               "linear 0.214 is sRGB grey 0.5");
  ExpectColour(extra->gameObject()->GetComponent<MeshRenderer>()->materialColor, 1, 1, 1, 1, "no colour given");

  EXPECT_EQ(Resources::Load<Mesh>("Models/Tiny#Box"), box) << "meshes load by the model's path and their name";
  EXPECT_EQ(Resources::Load<Mesh>("Models/Tiny#Tri"), tri);
  EXPECT_EQ(Resources::Load<Mesh>("Models/Tiny#Nothing"), nullptr);
  EXPECT_EQ(Resources::Load<AnimationClip>("Models/Tiny#Box"), nullptr) << "a mesh is not a clip";

  // Unsupported parts are named once each, and the rest still loads.
  EXPECT_EQ(log.Count(Fixtures() + "/Resources/Models/Tiny.gltf: textures (base colours only) not read"), 1u);
  EXPECT_EQ(log.Count(Fixtures() + "/Resources/Models/Tiny.gltf: primitives other than triangles not read"), 1u);
}

// The animation's channels become one looping clip: a linear rotation of the arm and a stepped
// move of the body, sampled between and on its keys.
TEST_F(GltfModel, AnimationKeysSampleAsInTheFile) {
  auto* clip = Resources::Load<AnimationClip>("Models/Tiny#Swing");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length, 1.0f);
  EXPECT_TRUE(clip->loop);
  GameObject* model = Instantiate(Resources::Load<GameObject>("Models/Tiny"));
  Transform* body = model->transform()->Find("Body");
  Transform* arm = model->transform()->Find("Body/Arm");

  struct Row {
    float time;
    float armDegreesX;  // the arm's turn about x
    float bodyY;
  };
  const Row rows[] = {{0, 0, 2}, {0.25f, 45, 2}, {0.5f, 90, 2}, {0.59f, 74.7f, 2}, {0.6f, 72.9f, 3}, {0.75f, 45, 3},
                      {1.25f, 45, 2}};
  for (const Row& r : rows) {
    clip->Sample(model, r.time);
    const Quaternion q = arm->localRotation();
    EXPECT_NEAR(q.y, 0, 1e-5) << r.time;
    EXPECT_NEAR(q.z, 0, 1e-5) << r.time;
    EXPECT_NEAR(glm::degrees(2 * std::atan2(q.x, q.w)), r.armDegreesX, 1.5) << r.time;
    EXPECT_NEAR(body->localPosition().y, r.bodyY, 1e-5) << r.time;
    EXPECT_NEAR(body->localPosition().x, -1, 1e-5) << r.time;
  }
}

// A controller in content names the clip by the model's path, and the animator plays it.
TEST_F(GltfModel, TheAnimatorPlaysAModelClip) {
  GameObject* model = Instantiate(Resources::Load<GameObject>("Models/Tiny"));
  auto* animator = model->AddComponent<Animator>();
  animator->SetController(Resources::Load<AnimatorController>("Models/Tiny Animator"));
  ASSERT_NE(animator->runtimeController(), nullptr);
  host.Step(5);  // about half a second: the arm near its full turn
  const Quaternion q = model->transform()->Find("Body/Arm")->localRotation();
  EXPECT_GT(glm::degrees(2 * std::atan2(q.x, q.w)), 60);
}

// A file the parser refuses is logged with its error; through Resources it loads as an empty
// object (nothing drawn), so a scene that places it still opens. A file that parses but points
// past its buffer keeps its objects without the mesh.
TEST_F(GltfModel, BrokenFilesAreLoggedAndRefused) {
  struct Case {
    const char* name;
    const char* logPart;
  };
  for (const Case& c : {Case{"Truncated", "Models/Truncated.gltf: "}, Case{"Malformed", "Models/Malformed.gltf: "}}) {
    SCOPED_TRACE(c.name);
    ModelContent out;
    std::string error;
    EXPECT_FALSE(ReadGltf(Fixtures() + "/Resources/Models/" + c.name + ".gltf", out, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(out.root, nullptr);

    LogCapture log;
    GameObject* tmpl = Resources::Load<GameObject>(std::string("Models/") + c.name);
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->transform()->childCount(), 0);
    EXPECT_TRUE(log.ContainsSubstring(std::string(c.logPart) + "model refused (" + error + "); nothing is shown"))
        << "the parser's own words";
    EXPECT_EQ(Resources::Load<GameObject>(std::string("Models/") + c.name), tmpl);
  }

  LogCapture log;
  GameObject* past = Resources::Load<GameObject>("Models/PastTheBuffer");
  ASSERT_NE(past, nullptr);
  Transform* body = past->transform()->Find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->gameObject()->GetComponent<MeshFilter>(), nullptr) << "an accessor past its buffer is not read";
  EXPECT_NE(past->transform()->Find("Body/Arm")->gameObject()->GetComponent<MeshFilter>(), nullptr);
  EXPECT_TRUE(log.ContainsSubstring("primitives without readable positions not read"));
}

}  // namespace

namespace {

// A template placing the model adds components to objects the model holds, by their path.
TEST_F(GltfModel, APlacedModelTakesAdditionsByPath) {
  LogCapture log;
  GameObject* placed = Resources::Load<GameObject>("Models/Placed");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->name(), "Placed");
  Transform* arm = placed->transform()->Find("Body/Arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_NE(arm->gameObject()->GetComponent<Animator>(), nullptr);
  EXPECT_NE(arm->gameObject()->GetComponent<MeshRenderer>(), nullptr) << "the model's own parts stay";
  EXPECT_NE(placed->transform()->Find("Label"), nullptr) << "ordinary children are still new objects";
  EXPECT_EQ(placed->transform()->childCount(), 2);
  EXPECT_TRUE(log.ContainsSubstring("no \"Body/Leg\" under \"Placed\"; what is added there is left out"));
}

}  // namespace
