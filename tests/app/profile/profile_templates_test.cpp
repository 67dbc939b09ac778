// The profile header and lives counter templates load from the app's content with their
// components wired.
#include <gtest/gtest.h>

#include "app/profile/player_id_label.h"
#include "app/profile/player_photo.h"
#include "app/profile/profile_button.h"
#include "app/profile/student_name_label.h"
#include "app/rewards/player_lives.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/host/headless_host.h"
#include "engine/ui/text.h"

namespace app::profile::test {
namespace {

// The checks run on the loaded templates themselves, without creating copies, so they see the
// values saved in the content.
TEST(ProfileTemplates, LoadWithTheirComponentsWired) {
  // The host is pointed at the app's real content directory and must exist before the first Load.
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  auto* header = engine::Resources::Load<engine::GameObject>("Player Profile");
  ASSERT_NE(header, nullptr);
  auto* button = header->GetComponent<ProfileButton>();
  ASSERT_NE(button, nullptr);
  // Page names are data in the template, so renaming a page in the content without changing them
  // here makes this fail.
  EXPECT_EQ(button->setLoginPage, "Set Login Page");
  EXPECT_EQ(button->profilePage, "Profile Page");
  EXPECT_NE(header->GetComponentInChildren<PlayerPhoto>(true), nullptr);
  EXPECT_NE(header->GetComponentInChildren<StudentNameLabel>(true), nullptr);
  EXPECT_NE(header->GetComponentInChildren<PlayerIdLabel>(true), nullptr);

  auto* lives = engine::Resources::Load<engine::GameObject>("Player Lives");
  ASSERT_NE(lives, nullptr);
  auto* counter = lives->GetComponent<rewards::PlayerLives>();
  ASSERT_NE(counter, nullptr);
  // Presence is asserted because the next line reads through the label. The remaining references
  // are only tested for being set, so a lost link in the template is reported without stopping the
  // test.
  ASSERT_TRUE(counter->livesCountLabel);
  EXPECT_EQ(counter->livesCountLabel->text(), "5");
  EXPECT_TRUE(counter->addLifeButton);
  EXPECT_TRUE(counter->addLifeIcon);
  EXPECT_TRUE(counter->replenishTimeLabel);
}

}  // namespace
}  // namespace app::profile::test
