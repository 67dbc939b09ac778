// Form validators with their colour feedback, the send-button gates, the photo picker hand-off
// and the country list.
#include <gtest/gtest.h>

#include "app/accounts/correct_image_picker.h"
#include "app/accounts/correct_input_button.h"
#include "app/accounts/correct_toggle.h"
#include "app/accounts/country_parser.h"
#include "app/accounts/dropdown_filter.h"
#include "app/accounts/input_filter_tmp.h"
#include "app/accounts/password_input_confirmation_tmp.h"
#include "app/accounts/register_button_kostile.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/device/device.h"
#include "engine/device/fake_image_picker.h"
#include "engine/host/headless_host.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"

namespace app::accounts {
namespace {

using engine::GameObject;

// Both differ from white, the colour of an emptied field, so right, wrong and empty can be told
// apart.
const engine::Color kRight{0, 1, 0, 1};
const engine::Color kWrong{1, 0, 0, 1};

// A null parent leaves the object at the root.
GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* g = GameObject::Create(name);
  if (parent) g->transform()->SetParent(parent->transform());
  return g;
}

// The filter is not handed its image or input field, so it has to find them on its own object, and
// they are added before it. The pattern and colours are set after the filter is added, so they
// must not be needed before that.
InputFilter_TMP* Filter(GameObject* parent, const std::string& pattern) {
  GameObject* g = Child(parent, "Field " + pattern);
  g->AddComponent<engine::Image>();
  g->AddComponent<engine::InputField>();
  auto* f = g->AddComponent<InputFilter_TMP>();
  f->pattern = pattern;
  f->rightColor = kRight;
  f->wrongColor = kWrong;
  return f;
}

class Validators : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so no test steps the host of another.
  engine::HeadlessHost host;
};

// The first match found must cover the text from end to end; it is not enough that some full match
// exists. "a|ab" on "ab" stops at "a", 1 of 2 characters, and fails. The letter class \w has to
// accept Cyrillic as well.
TEST_F(Validators, PatternMustCoverTheWholeText) {
  struct Case {
    const char* pattern;
    const char* text;
    bool allowEmpty;
    bool pass;
  };
  const Case cases[] = {
      {"[0-9]{4}", "2015", false, true},
      {"[0-9]{4}", "20150", false, false},  // first match 2015 covers 4 of 5
      {"[0-9]{4}", "x2015", false, false},
      {"[0-9]{4}", "", false, false},
      {"[0-9]{4}", "", true, true},  // whatever the pattern
      {"a|ab", "ab", false, false},  // the leftmost alternative wins
      {"[\\w]+", "Алишер", false, true},
      {"[А-Яа-яЁё]+", "Ёлка", false, true},
      {"[A-Za-z']+", "O'g'il", false, true},
      {"[A-Za-zʻʼ']+", "Gʻulomjon", false, true},
      {"[A-Za-z]+", "O'g'il", false, false},
      {"[A-Za-z]{1,10}", "Abcdefghijk", false, false},  // too long: 10 of 11 covered
      {"([", "abc", true, false},  // a broken pattern accepts nothing typed
      {"([", "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " on '" + c.text + "'");
    InputFilter_TMP* f = Filter(nullptr, c.pattern);
    f->inputField->setText(c.text);
    // Called without stepping a frame, so the answer must come from the current text and not from
    // a stored result. The allowance covers empty text alone: with it set, the broken pattern
    // passes "" and still refuses "abc".
    EXPECT_EQ(f->IsInputCorrect(c.allowEmpty), c.pass);
  }
}

TEST_F(Validators, PasswordRepeatAndFeedbackColours) {
  GameObject* form = GameObject::Create("Form");
  auto* password = Child(form, "Password")->AddComponent<engine::InputField>();
  GameObject* g = Child(form, "Repeat");
  auto* image = g->AddComponent<engine::Image>();
  auto* input = g->AddComponent<engine::InputField>();
  auto* repeat = g->AddComponent<PasswordInputConfirmation_TMP>();
  repeat->passwordInputField = password;
  repeat->rightColor = kRight;
  repeat->wrongColor = kWrong;
  host.Step();  // subscribes on start

  EXPECT_FALSE(repeat->IsInputCorrect(false)) << "both empty, empties not allowed";
  EXPECT_TRUE(repeat->IsInputCorrect(true));
  password->setText("Sir123");
  input->setText("Sir123");
  EXPECT_TRUE(repeat->IsInputCorrect(false));
  EXPECT_EQ(image->color, kRight);
  input->setText("Sir123 ");
  EXPECT_FALSE(repeat->IsInputCorrect(false)) << "no trimming";
  EXPECT_EQ(image->color, kWrong);
  // The allowance for empty fields does not excuse two filled fields that differ.
  input->setText("sir123");
  EXPECT_FALSE(repeat->IsInputCorrect(true)) << "case-sensitive";
  // Nothing asks for validity between this edit and the colour check, so the text change alone
  // must repaint the field.
  input->setText("");
  EXPECT_EQ(image->color, engine::Color::white()) << "an emptied field turns white";

  InputFilter_TMP* year = Filter(form, "[0-9]{4}");
  // A filter made later needs a step of its own before its colours follow the typing.
  host.Step();
  year->inputField->setText("20x5");
  EXPECT_EQ(year->image->color, kWrong);
  year->inputField->setText("2015");
  EXPECT_EQ(year->image->color, kRight);
  year->inputField->setText("");
  EXPECT_EQ(year->image->color, engine::Color::white());
}

TEST_F(Validators, GatesOpenAndCloseAsTheFieldsChange) {
  GameObject* form = GameObject::Create("Form");
  InputFilter_TMP* name = Filter(form, "[A-Za-zА-Яа-я']{2,20}");
  InputFilter_TMP* year = Filter(form, "[0-9]{4}");
  GameObject* consent = Child(form, "Consent");
  auto* toggle = consent->AddComponent<engine::Toggle>();
  consent->AddComponent<CorrectToggle>();
  GameObject* region = Child(form, "Region");
  region->AddComponent<engine::Image>();
  auto* dropdown = region->AddComponent<engine::Dropdown>();
  // Entry 0 is the prompt and counts as unchosen; entry 1 is the first real choice.
  dropdown->AddOptions(std::vector<std::string>{"Region", "Tashkent"});
  region->AddComponent<DropdownFilter>();
  GameObject* hidden = Child(form, "Hidden");
  hidden->SetActive(false);
  Filter(hidden, "never");  // inactive when the gates wake: not collected

  GameObject* send = Child(form, "Send");
  auto* sendButton = send->AddComponent<engine::Button>();
  // The gate collects its validators when it is added, as the count below is read before any step.
  // The fields, toggle and dropdown must therefore exist by now.
  auto* gate = send->AddComponent<CorrectInputButton>();
  GameObject* optional = Child(form, "Optional Send");
  auto* optionalButton = optional->AddComponent<engine::Button>();
  optional->AddComponent<CorrectOptionalInput>();
  // Four are name, year, consent and region; the field under the inactive object is left out.
  EXPECT_EQ(gate->inputs.size(), 4u);

  toggle->setIsOn(false);
  host.Step();
  EXPECT_FALSE(sendButton->interactable());
  EXPECT_FALSE(optionalButton->interactable()) << "the toggle blocks even an optional form";
  toggle->setIsOn(true);
  // With the toggle on, the empty name and year and the unchosen region are what remains. They
  // hold the strict gate and leave the optional one open.
  host.Step();
  EXPECT_FALSE(sendButton->interactable()) << "empty fields block the strict gate";
  EXPECT_TRUE(optionalButton->interactable()) << "empty fields never block the optional gate";

  name->inputField->setText("Aziza");
  year->inputField->setText("2016");
  dropdown->setValue(1);
  host.Step();
  EXPECT_TRUE(sendButton->interactable());
  EXPECT_EQ(region->GetComponent<engine::Image>()->color, engine::Color::white()) << "rightColor left white";

  // The pattern covers 2016, 4 of the 5 characters, so the field is filled but wrong.
  year->inputField->setText("20161");
  host.Step();
  EXPECT_FALSE(sendButton->interactable());
  EXPECT_FALSE(optionalButton->interactable()) << "a filled wrong field blocks both";
  year->inputField->setText("2016");
  sendButton->setInteractable(false);  // a send locking its controls
  host.Step();
  // The gate writes the button's state anew from the fields, so a lock set from outside lasts
  // until its next update and no longer.
  EXPECT_TRUE(sendButton->interactable()) << "the gate sets the button again next frame";

  engine::Destroy(name->gameObject());
  // Two frames, so that the gate also runs once after the object is gone.
  host.Step(2);
  EXPECT_TRUE(sendButton->interactable()) << "a destroyed validator no longer counts";

  auto* plain = Child(form, "Register")->AddComponent<engine::Button>();
  auto* kostile = plain->gameObject()->AddComponent<RegisterButtonKostile>();
  // Unlike the two gates, this component is handed its toggle rather than collecting it.
  kostile->confirmToggle = toggle;
  toggle->setIsOn(false);
  host.Step();
  EXPECT_FALSE(plain->interactable());
  toggle->setIsOn(true);
  host.Step();
  EXPECT_TRUE(plain->interactable());
}

TEST_F(Validators, PickerHandsThePathToThePagesAndKeepsItOnCancel) {
  auto fake = std::make_unique<engine::FakeImagePicker>();
  // Ownership moves to the device in the next line. The raw pointer stays usable for as long as
  // the device holds the fake, which is until the reset at the end.
  engine::FakeImagePicker* picker = fake.get();
  engine::Device::SetImagePicker(std::move(fake));

  GameObject* page = GameObject::Create("Page");
  // The page stays inactive throughout; it just has to receive the path.
  page->SetActive(false);
  auto* profile = page->AddComponent<app::profile::ProfilePage>();
  GameObject* g = GameObject::Create("Photo");
  // Wired while inactive, so that the picker wakes with its image, child button and profile page
  // already in place.
  g->SetActive(false);
  auto* image = g->AddComponent<engine::Image>();
  GameObject* b = Child(g, "Button");
  auto* button = b->AddComponent<engine::Button>();
  auto* pick = g->AddComponent<CorrectImagePicker>();
  pick->profilePage = profile;
  pick->rightColor = kRight;
  g->SetActive(true);

  picker->SetNextPick("/photos/me.png");
  button->OnPointerClick();
  // The open call is recorded at the click itself, while the picked path is checked after a step.
  ASSERT_EQ(picker->OpenCalls().size(), 1u);
  EXPECT_EQ(picker->OpenCalls()[0].title, "Выберите файл");
  EXPECT_EQ(picker->OpenCalls()[0].mime, "image/*");
  host.Step();
  EXPECT_EQ(profile->imagePath, "/photos/me.png");
  EXPECT_EQ(image->color, kRight);

  // An empty result stands for a cancel. The colour falls back to white even though the earlier
  // path is kept, so white does not mean that no photo is set.
  picker->SetNextPick(std::nullopt);
  button->OnPointerClick();
  host.Step();
  EXPECT_EQ(image->color, engine::Color::white());
  EXPECT_EQ(profile->imagePath, "/photos/me.png") << "a cancelled pick keeps the earlier path";

  picker->SetPermission(engine::PickerPermission::Denied);
  // A path is queued although permission is denied, so that a picker opened by mistake would show
  // up as a changed imagePath.
  picker->SetNextPick("/photos/other.png");
  button->OnPointerClick();
  host.Step();
  EXPECT_EQ(picker->PermissionRequests(), 1);
  EXPECT_EQ(profile->imagePath, "/photos/me.png") << "the picker is not opened again by itself";
  // The picker belongs to the device as a whole, so the fake is removed before other tests run.
  engine::Device::Reset();
}

TEST_F(Validators, CountriesFollowTheUnchosenEntry) {
  GameObject* g = GameObject::Create("Region Dropdown");
  // Inactive during set-up, so the country list is filled before the parser wakes and adds it to
  // the dropdown.
  g->SetActive(false);
  auto* dropdown = g->AddComponent<engine::Dropdown>();
  dropdown->AddOptions(std::vector<std::string>{"Region"});
  auto* parser = g->AddComponent<CountryParser>();
  parser->countries = {"Uzbekistan", "Kazakhstan", "Россия"};
  g->SetActive(true);
  // One prompt and three countries make 4 entries. The prompt keeps index 0, so a dropdown value
  // equals the country's place counted from one: the third country is option 3.
  ASSERT_EQ(dropdown->options.size(), 4u);
  EXPECT_EQ(dropdown->options[1].text, "Uzbekistan") << "the first country is option 1";
  EXPECT_EQ(dropdown->options[3].text, "Россия");
}

}  // namespace
}  // namespace app::accounts
