// The profile page against the local backend: filled from a fresh profile, sent with the photo;
// the parents' window with confirm and decline; the phone panel.
#include <gtest/gtest.h>

#include "app/profile/link_phone_number_panel.h"
#include "app/profile/parent_link_view.h"
#include "app/profile/parent_links_panel.h"
#include "app/profile/profile_page.h"
#include "core/shell/toaster.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "tests/app/profile/profile_fixture.h"

namespace app::profile::test {
namespace {

using engine::GameObject;

// A null parent is allowed and leaves the new object without one.
GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* g = GameObject::Create(name);
  if (parent) g->transform()->SetParent(parent->transform());
  return g;
}

// Adds a built page and direct access to the stored profile. Both pointers below stay null until
// OpenPage runs, so a test must call it before touching the window or the send button.
class ProfilePageTest : public ProfileFixture {
 protected:
  // A window holding the page with every named control; the dropdowns carry the gender names
  // and an unchosen region entry with three regions.
  ProfilePage* OpenPage() {
    window = GameObject::Create("Profile Window");
    GameObject* page = Child(window, "Page");
    // The page stays inactive while its controls are built. Activating it last means the component
    // first runs with every control already in place.
    page->SetActive(false);
    for (const char* name : {"Login Input", "First Name Input", "Last Name Input", "Birth Year Input", "Mail Input",
                             "Phone Input"})
      Child(page, name)->AddComponent<engine::InputField>();
    // Option order matters, because tests compare indexes: "Female" is the third entry and so has
    // value 2.
    Child(page, "Gender Dropdown")->AddComponent<engine::Dropdown>()->AddOptions(
        std::vector<std::string>{"Unknown", "Male", "Female"});
    // The first entry stands for no choice, which lines the indexes up with countryId: 0 is
    // unchosen, 2 is "Samarkand" and 3 is "Bukhara".
    Child(page, "Region Dropdown")->AddComponent<engine::Dropdown>()->AddOptions(
        std::vector<std::string>{"Region", "Tashkent", "Samarkand", "Bukhara"});
    sendButton = Child(page, "Send")->AddComponent<engine::Button>();
    auto* p = page->AddComponent<ProfilePage>();
    page->SetActive(true);
    return p;
  }
  // Neither the child nor the component is checked for null, so the name must be one that OpenPage
  // created.
  engine::InputField* Input(ProfilePage* p, const std::string& name) {
    return p->gameObject()->FindChild(name)->GetComponent<engine::InputField>();
  }
  engine::Dropdown* Drop(ProfilePage* p, const std::string& name) {
    return p->gameObject()->FindChild(name)->GetComponent<engine::Dropdown>();
  }
  // Reads the profile from the backend rather than from the page, so a test sees what was really
  // stored. A reply without data records a failure and yields an empty profile, letting the test
  // run on.
  core::rest::PlayerData Fetch() {
    auto reply = Run(core::rest::ServerRequests::GetPlayerProfileAsync());
    EXPECT_TRUE(reply.data);
    return reply.data.value_or(core::rest::PlayerData{});
  }
  void Put(core::rest::ShortPlayerData body) {
    EXPECT_EQ(Run(core::rest::ServerRequests::PutPlayerProfileAsync(body)).status, "Success");
  }

  GameObject* window = nullptr;
  engine::Button* sendButton = nullptr;
};

TEST_F(ProfilePageTest, FillsFromAFreshProfileAndSendsTheEditsWithThePhoto) {
  SignUp("aziza");
  core::rest::ShortPlayerData start;
  start.firstName = "Азиза";
  start.lastName = "Karimova";
  start.birthYear = 2016;
  start.gender = "Female";
  start.countryId = 2;
  start.phoneMobile = "998901234567";
  start.email = "aziza@example.org";
  Put(start);

  ProfilePage* page = OpenPage();
  // One frame is enough to begin the fetch but not to finish it, which is the only moment the
  // locked button can be seen.
  host.Step();
  EXPECT_FALSE(sendButton->interactable()) << "locked while the profile is fetched";
  ASSERT_TRUE(PumpUntil([page] { return page->filled(); }));
  EXPECT_TRUE(sendButton->interactable());
  EXPECT_EQ(Input(page, "Login Input")->text(), "aziza");
  EXPECT_EQ(Input(page, "First Name Input")->text(), "Азиза");
  EXPECT_EQ(Input(page, "Birth Year Input")->text(), "2016");
  // The stored "998901234567" loses its first three digits, leaving the nine shown.
  EXPECT_EQ(Input(page, "Phone Input")->text(), "901234567") << "shown without its 998";
  EXPECT_EQ(Drop(page, "Gender Dropdown")->value(), 2);
  EXPECT_EQ(Drop(page, "Region Dropdown")->value(), 2);
  EXPECT_EQ(page->firstName, "Азиза") << "filling the controls fills the page";
  EXPECT_EQ(page->phoneMobile, "901234567");
  EXPECT_EQ(page->gender(), "Female");

  Input(page, "First Name Input")->setText("Nigora");
  Input(page, "Last Name Input")->setText("Qo'chqorova");
  Drop(page, "Region Dropdown")->setValue(3);
  page->imagePath = std::string(KL_SOURCE_DIR) + "/content/Resources/Launcher/Icons/Math.png";
  // Checked before the send, so that a photo address found afterwards can only come from this
  // send.
  EXPECT_TRUE(Fetch().photoPath.empty());
  page->SendProfileData();
  // The window going inactive is the sign that the send is over. Reading the profile sooner could
  // return the old values.
  ASSERT_TRUE(PumpUntil([this] { return !window->activeSelf(); })) << "the window closes after the send";
  const core::rest::PlayerData after = Fetch();
  // The edited fields must change, while the year and gender, left alone on the page, must come
  // back as they were. Sending therefore writes the filled values without losing any.
  EXPECT_EQ(after.firstName, "Nigora");
  EXPECT_EQ(after.lastName, "Qo'chqorova");
  EXPECT_EQ(after.countryId, 3);
  EXPECT_EQ(after.birthYear, 2016);
  EXPECT_EQ(after.gender, "Female");
  EXPECT_EQ(after.phoneMobile, "998901234567") << "sent unchanged with 998 in front again";
  EXPECT_FALSE(after.photoPath.empty()) << "the photo was uploaded";
}

TEST_F(ProfilePageTest, EmptyFieldsStayAsCreatedAndABadYearSendsNothing) {
  SignUp("bobur");
  core::rest::ShortPlayerData start;
  start.birthYear = 0;
  start.gender = "Female";
  start.countryId = 0;
  Put(start);
  ProfilePage* page = OpenPage();
  // Emptied before the reply arrives, so a "0" written by the filling would show up in the check
  // below.
  Input(page, "Birth Year Input")->setText("");
  ASSERT_TRUE(PumpUntil([page] { return page->filled(); }));
  EXPECT_EQ(Input(page, "Birth Year Input")->text(), "") << "a birth year of 0 leaves the field empty";
  EXPECT_EQ(Drop(page, "Region Dropdown")->value(), 0);

  page->SendProfileData();
  // Nothing is expected to change, so there is no condition to wait for; a few frames give a
  // wrongly started send time to lock the button or close the window.
  host.Step(5);
  EXPECT_TRUE(window->activeSelf()) << "no whole-number year: nothing is sent and the window stays";
  EXPECT_TRUE(sendButton->interactable());

  // An empty phone is not sent at all, so the stored one stays.
  Input(page, "Birth Year Input")->setText("2015");
  Input(page, "Phone Input")->setText("");
  page->SendProfileData();
  ASSERT_TRUE(PumpUntil([this] { return !window->activeSelf(); }));
  // The year coming back as 2015 shows that the empty phone did not hold up the rest of the send.
  EXPECT_EQ(Fetch().birthYear, 2015);
}

// Builds the panel on an inactive object and returns it that way. The caller seeds the backend and
// then activates it, which starts the fetch. Pass labelOut to get the template's own label, which
// is not the label of any listed row.
ParentLinksPanel* MakeParentsPanel(engine::Text** labelOut = nullptr) {
  GameObject* rowTemplate = GameObject::Create("Row");
  rowTemplate->SetActive(false);
  auto* label = Child(rowTemplate, "Name")->AddComponent<engine::Text>();
  auto* view = rowTemplate->AddComponent<ParentLinkView>();
  view->parentNameLabel = label;
  Child(rowTemplate, "Confirm")->AddComponent<engine::Button>();
  if (labelOut) *labelOut = label;
  GameObject* g = GameObject::Create("Parents");
  // Enabling the panel fetches and lists parents, so the list and the row template have to be
  // assigned while it is still inactive.
  g->SetActive(false);
  auto* panel = g->AddComponent<ParentLinksPanel>();
  panel->parentsList = Child(g, "List")->transform();
  panel->parentLinkPrefab = view;
  return panel;
}

// Rows already marked for destruction can still be among the children, so they are skipped, as are
// children without a ParentLinkView. The pointers last only as long as their rows; call this again
// after pumping frames.
std::vector<ParentLinkView*> Rows(ParentLinksPanel* panel) {
  std::vector<ParentLinkView*> rows;
  for (const auto& c : panel->parentsList->gameObject()->children())
    if (!c->pendingDestroy())
      if (auto* v = c->GetComponent<ParentLinkView>()) rows.push_back(v);
  return rows;
}

TEST_F(ProfilePageTest, ParentsRowsConfirmAndDeclineReachTheBackend) {
  SignUp("dilnoza");
  // The id is dereferenced unchecked, so the sign-up just before it must have succeeded.
  const int player = *backend->PlayerIdForLogin("dilnoza");
  const int a = backend->SeedParentLinkRequest(player, "Olim", "Valiev", 7);
  const int b = backend->SeedParentLinkRequest(player, "Nodira", "Valieva", 8);
  ParentLinksPanel* panel = MakeParentsPanel();
  panel->gameObject()->SetActive(true);
  ASSERT_TRUE(PumpUntil([panel] { return Rows(panel).size() == 2; }));
  ParentLinkView* first = Rows(panel)[0];
  EXPECT_EQ(first->parentLinkId, a);
  // The number shown is the parent's id, 7, and not the link id that the row keeps for its
  // answers.
  EXPECT_EQ(first->parentNameLabel->text(), "id: 7\nOlim Valiev");

  first->ConfirmLink();
  // A row leaves the list only after its answer is accepted, so the shorter list also means the
  // backend state can be read. The remaining row, now at index 0, is the second parent's.
  ASSERT_TRUE(PumpUntil([panel] { return Rows(panel).size() == 1; }));
  EXPECT_EQ(backend->ParentLinkState(a), "confirmed");
  Rows(panel)[0]->DeclineLink();
  ASSERT_TRUE(PumpUntil([panel] { return Rows(panel).empty(); }));
  EXPECT_EQ(backend->ParentLinkState(b), "cancelled");

  // A refused answer (already settled) keeps the row to be pressed again.
  panel->AddParentLink(core::rest::ParentLinkData{a, "Olim", "Valiev", 7});
  // Link a was confirmed above, so this hand-added row asks for something the backend has already
  // settled.
  ParentLinkView* stale = Rows(panel)[0];
  stale->ConfirmLink();
  host.Step(30);
  // A kept row gives no visible sign that the refusal arrived, so the wait is on the row's own
  // routines. The limit of 50 rounds keeps a stuck request from hanging the test.
  for (int i = 0; i < 50 && stale->RunningRoutineCount() > 0; ++i) {
    engine::HttpClient::Shared().WaitForActivity(5);
    host.Step();
  }
  EXPECT_EQ(Rows(panel).size(), 1u);
}

TEST_F(ProfilePageTest, ShowingTheParentsAgainMidFetchListsOneSet) {
  SignUp("jasur");
  const int player = *backend->PlayerIdForLogin("jasur");
  backend->SeedParentLinkRequest(player, "Olim", "Valiev", 7);
  backend->SeedParentLinkRequest(player, "Nodira", "Valieva", 8);
  ParentLinksPanel* panel = MakeParentsPanel();
  panel->gameObject()->SetActive(true);
  // Shown again while the first fetch runs (a component's routines stop when it hides, so the
  // second show finds the first fetch's reply still to come only through a fresh enable).
  panel->OnEnable();
  // Waiting for two rows could stop before a second reply adds its own. Only when no routine is
  // left can the count be final; doubled rows would make it 4.
  ASSERT_TRUE(PumpUntil([panel] { return panel->RunningRoutineCount() == 0; }));
  host.Step(2);
  EXPECT_EQ(Rows(panel).size(), 2u) << "one set of rows";
}

TEST_F(ProfilePageTest, PhonePanelPutsTheNumberWith998) {
  SignUp("kamola");
  GameObject* g = GameObject::Create("Phone Panel");
  g->SetActive(false);
  auto* input = Child(g, "Phone Input")->AddComponent<engine::InputField>();
  auto* panel = g->AddComponent<LinkPhoneNumberPanel>();
  panel->phoneInput = input;
  g->SetActive(true);
  input->setText("935554433");
  panel->SendPhoneNumber();
  ASSERT_TRUE(PumpUntil([g] { return !g->activeSelf(); })) << "a successful send hides the panel";
  // The panel hides before the shared profile is sure to have the number, so this is a separate
  // wait. The profile is tested for presence before its phone is read.
  ASSERT_TRUE(PumpUntil([] { return PlayerProfile::Profile && PlayerProfile::Profile->phoneMobile == "998935554433"; }))
      << "the shared profile takes the new phone";

  g->SetActive(true);
  input->setText("");
  panel->SendPhoneNumber();
  ASSERT_TRUE(PumpUntil([g] { return !g->activeSelf(); }));
  EXPECT_EQ(Fetch().phoneMobile, "998") << "an empty number sends 998 alone";
}

}  // namespace
}  // namespace app::profile::test
