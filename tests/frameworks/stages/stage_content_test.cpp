// The shared stage resources in the app's content: the robot pictures and the outro's particles.
#include <gtest/gtest.h>

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/host/headless_host.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "frameworks/stages/mini_game_outro.h"

namespace {

// Loads the shared robot pictures and the outro canvas from the app's content, then builds a small
// outro by hand to see that it uses them. The outro gets children named Particles, Restart and
// Robot while inactive, and is then switched on and stepped once.
TEST(StageContent, RobotSpritesAndOutroParticlesLoadAndTheOutroUsesThem) {
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  ASSERT_TRUE(engine::Resources::Load<engine::Sprite>("AnswerPopup/RobotRight"));
  ASSERT_TRUE(engine::Resources::Load<engine::Sprite>("AnswerPopup/RobotWrong"));
  ASSERT_TRUE(engine::Resources::Load<engine::GameObject>("Outro/Canvas"));

  engine::GameObject* outro = engine::GameObject::Create("Outro");
  // Kept inactive until the children are attached, so the outro finds them when it wakes.
  outro->SetActive(false);
  outro->AddComponent<frameworks::stages::MiniGameOutro>();
  engine::GameObject* particles = engine::GameObject::Create("Particles");
  particles->SetParent(outro);
  engine::GameObject::Create("Restart")->SetParent(outro);
  auto robot = engine::GameObject::CreateDetached("Robot", true);
  auto* image = robot->AddComponent<engine::Image>();
  // Ownership of the robot passes to the scene here. The image pointer taken before stays usable
  // because the object itself lives on.
  engine::GameObject::Attach(std::move(robot), outro);
  outro->SetActive(true);
  host.Step(1);
  EXPECT_EQ(image->sprite.get(), engine::Resources::Load<engine::Sprite>("AnswerPopup/RobotRight"));
  // Particles was created empty, so both systems found here were added by the outro.
  EXPECT_EQ(particles->GetComponentsInChildren<engine::ParticleSystem>(true).size(), 2u);
}

}  // namespace
