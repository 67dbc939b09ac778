// Taps on the real town: what the child sees decides. Ground seen past a house's roof walks the
// child there; a roof, its chimney and its walls refuse the tap with the red marker. What is
// "seen" is worked out here from the drawn triangles themselves, not from the colliders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/input/input_feed.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics_3d.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/ui_raycaster.h"
#include "tests/support/app_test_support.h"
#include "world/dialogue/cutted_world_launcher.h"
#include "world/input_camera/pointcontroller.h"
#include "world/input_camera/projectionist.h"
#include "world/save/handler.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using world::save::Handler;

struct House {
  const char* name;
  float x, z, w, d, h;  // h: the walls' height, where the roof begins
  int facing;  // +1: the door and the pavement lie north (+z), -1: south
};
// As tools/town/make_town.py places them.
const House kHouses[] = {{"House Red", -14, -14, 7, 6, 4, 1},   {"House Blue", -24, -14, 6, 6, 4, 1},
                         {"House Green", 14, -14, 7, 6, 6, 1},  {"House Orange", -14, 14, 7, 6, 4, -1},
                         {"House Purple", 24, 14, 6, 6, 4, -1}, {"Bank", 14, 15, 10, 7, 6, -1}};

// Where the child waits between taps, out of every view.
const Vector3 kWaitingPlace{0, 0, -40};

// What the eye meets first along a ray, from the drawn meshes.
enum class Seen { Ground, House, Other };

class TownTaps : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(1280, 720);
    // A returning child: no tutorial over the town.
    engine::PlayerPrefs::SetInt(world::dialogue::CuttedWorldLauncher::IsFirstOpen, 1);
    ASSERT_TRUE(engine::SceneManager::LoadScene("3Dworld"));
    host.Step(3);
    auto* dialogues = world::dialogue::CuttedWorldLauncher::Instance().get();
    ASSERT_NE(dialogues, nullptr);
    ASSERT_TRUE(kl::test::PumpUntil(host, [dialogues] { return dialogues->EntryDone(); }, 300));
    // Nothing moves in front of the camera: no cars, people or dog.
    for (const char* moving : {"Traffic", "Pedestrians", "Pool", "Jogger", "Puppy"})
      if (GameObject* g = GameObject::Find(moving)) g->SetActive(false);
    rig = GameObject::Find("Camera Root/Rig");
    ASSERT_NE(rig, nullptr);
    rig->GetComponent<world::input_camera::Projectionist>()->setEnabled(false);
    player = GameObject::FindWithTag("Person");
    ASSERT_NE(player, nullptr);
    GameObject* hub = GameObject::Find("Handler");
    ASSERT_NE(hub, nullptr);
    marker = hub->GetComponent<Handler>()->point.get();  // hidden until a tap
    ASSERT_NE(marker, nullptr);
    player->GetComponent<engine::NavMeshAgent>()->Warp(kWaitingPlace);
    host.Step(2);
    ASSERT_FALSE(Handler::inTalk()) << "the town is locked";
    CollectDrawn();
  }
  void TearDown() override {
    engine::InputFeed::Reset();
    engine::Screen::Reset();
  }

  // The rig stands on the house with the camera 15 units behind it, turned by `yaw`.
  void LookOver(const House& h, float yaw) {
    rig->transform()->setPosition({h.x, 0, h.z});
    rig->transform()->setEulerAngles({0, yaw, 0});
  }
  static engine::Camera* Cam() { return engine::Camera::main(); }
  // Points on a wall's line itself are neither inside nor out.
  static bool OnAWallLine(Vector3 p) {
    for (const House& h : kHouses) {
      const float outside = std::max(std::fabs(p.x - h.x) - h.w / 2, std::fabs(p.z - h.z) - h.d / 2);
      if (std::fabs(outside) < 0.4f) return true;
    }
    return false;
  }
  // The room's floor holds the furniture's cells, which a tap may land on and still walk.
  static bool InTheRoom(Vector3 p) { return std::fabs(p.x + 24) < 4.5f && std::fabs(p.z - 14) < 3.5f; }

  struct Drawn {
    std::vector<Vector3> triangles;  // world corners, three a triangle
    Vector3 lo, hi;
    Seen kind;
  };
  void CollectDrawn() {
    for (engine::MeshRenderer* r : GameObject::FindObjectsOfType<engine::MeshRenderer>()) {
      if (!r->isActiveAndEnabled()) continue;
      auto* filter = r->GetComponent<engine::MeshFilter>();
      const engine::Mesh* mesh = filter ? filter->mesh.get() : nullptr;
      if (!mesh) continue;
      Drawn d;
      const engine::Matrix4 m = r->transform()->localToWorldMatrix();
      d.lo = Vector3(std::numeric_limits<float>::max());
      d.hi = Vector3(std::numeric_limits<float>::lowest());
      for (int i : mesh->ValidTriangles()) {
        const Vector3 p = Vector3(m * engine::Vector4(mesh->vertices[i], 1));
        d.triangles.push_back(p);
        d.lo = glm::min(d.lo, p);
        d.hi = glm::max(d.hi, p);
      }
      if (d.triangles.empty()) continue;
      // A house's body: its walls, roof and chimney (doors, windows and columns lie on them).
      const std::string& part = r->gameObject()->name();
      bool inHouse = false;
      if (part == "Walls" || part == "Roof" || part == "Chimney")
        for (const engine::Transform* t = r->transform(); t; t = t->parent())
          if (t->gameObject()->name() == "Houses") inHouse = true;
      // The ground, the roads and the pavements lie flat at the bottom.
      d.kind = inHouse ? Seen::House : d.hi.y < 0.25f ? Seen::Ground : Seen::Other;
      drawn.push_back(std::move(d));
    }
    ASSERT_GT(drawn.size(), 100u);
  }
  static bool SlabHit(const engine::Ray& ray, Vector3 lo, Vector3 hi, float maxT) {
    float t0 = 0, t1 = maxT;
    for (int i = 0; i < 3; ++i) {
      if (std::fabs(ray.direction[i]) < 1e-9f) {
        if (ray.origin[i] < lo[i] || ray.origin[i] > hi[i]) return false;
        continue;
      }
      float a = (lo[i] - ray.origin[i]) / ray.direction[i], b = (hi[i] - ray.origin[i]) / ray.direction[i];
      if (a > b) std::swap(a, b);
      t0 = std::max(t0, a);
      t1 = std::min(t1, b);
      if (t0 > t1) return false;
    }
    return true;
  }
  static std::optional<float> TriangleHit(const engine::Ray& ray, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 e1 = b - a, e2 = c - a, p = glm::cross(ray.direction, e2);
    const float det = glm::dot(e1, p);
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const Vector3 s = ray.origin - a, q = glm::cross(s, e1);
    const float u = glm::dot(s, p) / det, v = glm::dot(ray.direction, q) / det;
    if (u < 0 || u > 1 || v < 0 || u + v > 1) return std::nullopt;
    const float t = glm::dot(e2, q) / det;
    if (t < 0) return std::nullopt;
    return t;
  }
  // What the eye meets first on its way to the ground point.
  Seen SeenFirst(const engine::Ray& ray, float groundT) const {
    float best = std::numeric_limits<float>::max();
    Seen kind = Seen::Ground;
    for (const Drawn& d : drawn) {
      if (d.kind == Seen::Ground || !SlabHit(ray, d.lo - Vector3(0.01f), d.hi + Vector3(0.01f), groundT)) continue;
      for (size_t k = 0; k + 2 < d.triangles.size(); k += 3) {
        auto t = TriangleHit(ray, d.triangles[k], d.triangles[k + 1], d.triangles[k + 2]);
        if (t && *t < best && *t < groundT) {
          best = *t;
          kind = d.kind;
        }
      }
    }
    return kind;
  }

  // A finger's tap on the screen point; the marker's colour tells the handler's answer.
  std::optional<bool> TapWalks(Vector2 at) {
    marker->SetActive(false);
    engine::InputFeed::SetTouches({{0, at}});
    host.Step(2);
    engine::InputFeed::SetTouches({});
    host.Step(1);
    if (!marker->activeSelf()) return std::nullopt;
    const bool walked = marker->GetComponent<world::input_camera::pointcontroller>()->spriteRendererColor ==
                        engine::Color::green();
    // Back where the child waits, off every view.
    auto* agent = player->GetComponent<engine::NavMeshAgent>();
    agent->ResetPath();
    agent->Warp(kWaitingPlace);
    return walked;
  }

  kl::test::TempAppData appData{"town_taps"};
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  GameObject* rig = nullptr;
  GameObject* player = nullptr;
  GameObject* marker = nullptr;
  std::vector<Drawn> drawn;
};

// Over every house from all four sides, the ground round it: wherever the ground is what the
// eye sees, the tap's ray lands on walkable ground at that point; wherever the house is, on
// the unwalkable layer.
// The desktop renderer keeps the town's meshes as one picture only while they come first and
// together in the draw order; a talk button sorted among them made every frame draw the whole
// town again on a returning child's visits.
TEST(TownDrawOrder, TheTalkButtonsDrawAfterEveryMeshOfTheTown) {
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  engine::PlayerPrefs::SetInt(world::dialogue::CuttedWorldLauncher::IsFirstOpen, 1);
  ASSERT_TRUE(engine::SceneManager::LoadScene("3Dworld"));
  host.Step(30);
  const std::vector<engine::Renderer*> list = engine::BuildDrawList(engine::Camera::main());
  size_t lastMesh = 0, buttons = 0;
  for (size_t i = 0; i < list.size(); ++i)
    if (dynamic_cast<engine::MeshRenderer*>(list[i])) lastMesh = i;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!dynamic_cast<engine::SpriteRenderer*>(list[i]) || list[i]->gameObject()->name() != "Talk Button") continue;
    ++buttons;
    EXPECT_GT(i, lastMesh) << "a talk button sorts among the town's meshes";
  }
  EXPECT_GE(buttons, 1u);
}

TEST_F(TownTaps, RaysFollowWhatIsDrawnRoundEveryHouse) {
  int seenGround = 0, seenHouse = 0;
  for (const House& h : kHouses) {
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
      LookOver(h, yaw);
      host.Step();
      engine::Camera* cam = Cam();
      ASSERT_NE(cam, nullptr);
      for (float dx = -h.w / 2 - 5; dx <= h.w / 2 + 5; dx += 1.0f) {
        for (float dz = -h.d / 2 - 5; dz <= h.d / 2 + 5; dz += 1.0f) {
          const Vector3 ground{h.x + dx, 0, h.z + dz};
          if (OnAWallLine(ground) || InTheRoom(ground)) continue;
          const Vector3 s = cam->WorldToScreenPoint(ground);
          if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > 1280 || s.y > 720) continue;
          if (!engine::UiRaycaster::RaycastAll({s.x, s.y}).empty()) continue;
          const engine::Ray ray = cam->ScreenPointToRay(s);
          const float groundT = glm::length(ground - ray.origin) / glm::length(ray.direction);
          const Seen seen = SeenFirst(ray, groundT - 0.05f);
          if (seen == Seen::Other) continue;
          engine::RaycastHit hit;
          const bool any = engine::Physics::Raycast(ray, hit);
          SCOPED_TRACE(std::string(h.name) + " seen turned " + std::to_string(yaw) + " at (" +
                       std::to_string(ground.x) + ", " + std::to_string(ground.z) + ")");
          ASSERT_TRUE(any);
          if (seen == Seen::Ground) {
            ++seenGround;
            EXPECT_NE(hit.collider->gameObject()->layer(), Handler::kNotWalkableLayer)
                << "visible ground refused by " << hit.collider->gameObject()->name();
            EXPECT_LT(glm::distance(hit.point, ground), 0.3f) << "landed on " << hit.collider->gameObject()->name();
          } else {
            ++seenHouse;
            EXPECT_EQ(hit.collider->gameObject()->layer(), Handler::kNotWalkableLayer)
                << "a tap on the house went through to " << hit.collider->gameObject()->name();
          }
        }
      }
    }
  }
  EXPECT_GT(seenGround, 500);
  EXPECT_GT(seenHouse, 100);
}

// The child's own taps, through the handler: the pavement in front of each house seen over its
// roof walks with the green marker, a tap on the roof shows the red one.
TEST_F(TownTaps, PavementPastEachRoofWalksAndTheRoofRefuses) {
  struct Case {
    const char* house;
    float dx;  // along the house, from its middle
    float pavementZ;
  };
  // The pavements run along the main road at z -5 and 5.
  const Case cases[] = {{"House Red", -2, -5},    {"House Red", 0, -5},    {"House Red", 2.5f, -5},
                        {"House Blue", -1.5f, -5}, {"House Blue", 1.5f, -5}, {"House Green", -2, -5},
                        {"House Green", 2, -5},   {"House Orange", -2, 5}, {"House Orange", 2, 5},
                        {"House Purple", -1.5f, 5}, {"House Purple", 1.5f, 5}, {"Bank", -3, 5},
                        {"Bank", 3, 5}};
  for (const Case& c : cases) {
    const House& h = *std::find_if(std::begin(kHouses), std::end(kHouses),
                                   [&c](const House& x) { return std::string(x.name) == c.house; });
    SCOPED_TRACE(std::string(c.house) + " at " + std::to_string(c.dx));
    // From behind the house, so the pavement shows just past its roof: of the rig's places
    // along the house, the one whose ray to the pavement passes closest over the roof.
    const Vector3 pavement{h.x + c.dx, 0.1f, c.pavementZ};
    const float frontZ = h.z + h.facing * h.d / 2;
    float bestHeight = std::numeric_limits<float>::max(), bestShift = 0;
    for (float shift = -6; shift <= 12; shift += 0.5f) {
      LookOver(h, h.facing > 0 ? 0.0f : 180.0f);
      rig->transform()->setPosition({h.x, 0, h.z + h.facing * shift});
      host.Step();
      const Vector3 p = Cam()->WorldToScreenPoint(pavement);
      if (p.z <= 0 || p.y < 0 || p.y > 720) continue;
      const engine::Ray ray = Cam()->ScreenPointToRay(p);
      if (SeenFirst(ray, glm::length(pavement - ray.origin) / glm::length(ray.direction) - 0.05f) != Seen::Ground)
        continue;
      const float t = (frontZ - ray.origin.z) / ray.direction.z;
      const float overFront = ray.origin.y + ray.direction.y * t;
      if (overFront < bestHeight) {
        bestHeight = overFront;
        bestShift = shift;
      }
    }
    ASSERT_LT(bestHeight, h.h * 1.55f + 1.5f) << "no view shows the pavement just past the roof";
    rig->transform()->setPosition({h.x, 0, h.z + h.facing * bestShift});
    host.Step();
    const Vector3 s = Cam()->WorldToScreenPoint(pavement);
    EXPECT_EQ(TapWalks({s.x, s.y}), std::optional<bool>(true)) << "a tap on the seen pavement did not walk";

    const Vector3 roof{h.x + c.dx, h.h + 0.5f, h.z};
    const Vector3 r = Cam()->WorldToScreenPoint(roof);
    ASSERT_EQ(SeenFirst(Cam()->ScreenPointToRay(r), std::numeric_limits<float>::max()), Seen::House);
    EXPECT_EQ(TapWalks({r.x, r.y}), std::optional<bool>(false)) << "a tap on the roof walked";
  }
}

}  // namespace
