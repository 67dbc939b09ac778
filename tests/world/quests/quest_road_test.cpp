// The quest road in a small world on the real catalogue and templates: givers, the child, the
// dialogue hub and the tracker, stepped on the simulated clock. The world is opened again (a new
// engine, the preferences read back from disk) where the child leaves it for a lesson.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/launcher/lesson_data.h"
#include "app/launcher/open_game.h"
#include "app/profile/player_profile.h"
#include "core/lesson_stats/lesson_statistic.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/net/reachability.h"
#include "engine/physics/colliders_3d.h"
#include "engine/physics/rigidbody_3d.h"
#include "engine/storage/app_data.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/support/app_test_support.h"
#include "world/dialogue/cutted_world_launcher.h"
#include "world/dialogue/dialog_views.h"
#include "world/dialogue/quest_connected.h"
#include "world/input_camera/mini_map.h"
#include "world/quests/character_control.h"
#include "world/quests/quest_dispenser.h"
#include "world/quests/quest_inventory.h"
#include "world/quests/quest_viewer.h"
#include "world/quests/scenario_sphere.h"
#include "world/quests/talk_data.h"
#include "world/quests/tracking_quest.h"
#include "world/save/handler.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using namespace world::quests;
using namespace world::dialogue;

// The id plays two parts in the preferences: it is the value stored under kQuestIdKey, and it is
// also the name of the key that holds the quest's state number.
constexpr const char* kCookQuest = "00101";

// Passing false for active gives an object whose components and fields can be filled in before it
// wakes. A null parent leaves it at the root of the scene.
GameObject* Under(GameObject* parent, const std::string& name, bool active = true) {
  GameObject* g = GameObject::Create(name);
  if (parent) g->SetParent(parent, false);
  g->SetActive(active);
  return g;
}

engine::Text* Label(GameObject* parent, const std::string& name) {
  return Under(parent, name)->AddComponent<engine::Text>();
}

// Holds one world at a time. The raw pointers below belong to the world opened last, and OpenWorld
// replaces them all, so a pointer that a test took from an earlier world must not be used after
// it.
class QuestRoad : public ::testing::Test {
 protected:
  // The host goes first, while the temporary app data is still there. The reachability override
  // outlives a host, so it is lifted here to keep it from reaching other tests.
  void TearDown() override {
    host.reset();
    engine::Reachability::SetOverride(std::nullopt);
  }

  // The world as the town scene lays it out; the hub wakes before the tracker.
  void OpenWorld() {
    // The old world is gone before the preferences are dropped from memory and a new engine
    // starts. Tests that prepare preferences for the next world call Save first, since what is
    // read back comes from disk.
    host.reset();
    PlayerPrefs::Unload();  // read back from disk, as a new process would
    host.emplace(std::string(KL_SOURCE_DIR) + "/content");
    // Pinning the network as unreachable makes the outcome independent of the machine that runs
    // the test.
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    // The dialogue lines take their name and gender forms from this profile, which is why the
    // tests expect "Аня" and "Ты готова" in the cook's greeting.
    core::rest::PlayerData profile;
    profile.firstName = "Аня";
    profile.gender = "Female";
    app::profile::PlayerProfile::Profile = profile;
    PlayerPrefs::SetInt(CuttedWorldLauncher::IsFirstOpen, 1);

    townCanvas = Under(nullptr, "Town Canvas");
    characterCanvas = Under(nullptr, "Character Canvas", false);
    questList = Under(characterCanvas, "Quest List", false);
    lessonContent = Under(questList, "List");
    npcName = Label(questList, "Name");
    dialog = Under(characterCanvas, "Dialog", false);
    dialogContent = Under(dialog, "Content");
    GameObject* trackerObject = Under(nullptr, "Quest Tracker", false);
    tracker = trackerObject->AddComponent<TrackingQuestWindow>();
    tracker->questText = Label(trackerObject, "Quest");
    tracker->stateText = Label(trackerObject, "State");
    compass = Under(nullptr, "Compass", false)->AddComponent<world::input_camera::Compas>();

    // The hub stays inactive until its canvases, templates, tracker and compass are all set, so
    // waking it does not meet half-filled fields.
    GameObject* hubObject = Under(nullptr, "World Dialogue", false);
    hub = hubObject->AddComponent<CuttedWorldLauncher>();
    hub->LauncherCanvas = townCanvas;
    hub->CharacterCanvas = characterCanvas;
    hub->Dialog = dialog;
    hub->QuestList = questList;
    hub->lessonContent = lessonContent;
    hub->DialogContent = dialogContent;
    hub->NameOfCharacter = npcName;
    hub->TextTracker = tracker;
    hub->Compass = compass;
    hub->Replicaprefab = engine::Resources::Load<DialogReplicaView>("Dialogue/Other Line");
    hub->MyReplicaprefab = engine::Resources::Load<DialogReplicaView>("Dialogue/Own Line");
    hub->questPrefab = engine::Resources::Load<QuestViewer>("Dialogue/Quest Entry");
    // A missing template would otherwise surface much later as a null view. The assertion leaves
    // OpenWorld at this point, but the calling test carries on with whatever was built.
    ASSERT_TRUE(hub->Replicaprefab && hub->MyReplicaprefab && hub->questPrefab);
    hubObject->SetActive(true);

    world = Under(nullptr, "World");
    // The tracker of quests, the dispenser and the connection to the dialogue wake together, after
    // the dispenser has its catalogue.
    GameObject* logic = Under(world, "Quests", false);
    tracking = logic->AddComponent<TrackingQuest>();
    logic->AddComponent<QuestDispenser>()->Database = engine::Resources::Load<QuestsDatabase>("Quests/QuestsDatabase");
    logic->AddComponent<QuestConnected>();
    logic->SetActive(true);

    // The givers stand apart so that the child meets one at a time. The tests expect the quest
    // spheres three units along z from them: the cook at z -13 has his at -10, and so has the
    // farmer.
    cook = Giver("Cook", "Povar", {-6, 0, -13});
    farmer = Giver("Farmer", "Fermer", {5, 0, -13});
    granny = Giver("Granny", "Babulya", {-22, 0, -11});
    child = Under(nullptr, "Player");
    child->setTag("Person");
    auto* body = child->AddComponent<engine::SphereCollider>();
    body->isTrigger = true;
    body->radius = 0.3f;
    body->center = {0, 1, 0};
    child->AddComponent<engine::Rigidbody>();
    // This is the resting place far from every giver. Tests return here to leave a sphere or a
    // talk trigger, so that the next approach counts as a new entry.
    child->transform()->setPosition({30, 0, 30});
    host->Step(3);
  }

  // The giver is assembled inactive and wakes once its talk and trigger are in place. Its name is
  // also the one the quest list shows, so talking to this cook puts "Cook" in the heading.
  CharacterControl* Giver(const std::string& name, const std::string& record, Vector3 at) {
    GameObject* g = Under(world, name, false);
    g->transform()->setPosition(at);
    auto* control = g->AddComponent<CharacterControl>();
    auto talk = std::make_shared<QuestTalk>();
    talk->name = name;
    talk->character = engine::Resources::Load<CharacterQuestsData>("Characters/" + record);
    control->Talk = talk;
    GameObject* trigger = Under(g, "Talk Trigger");
    // Raised by 1, the trigger lies at the height of the child's own collider. With radii of 0.8
    // and 0.3 the two overlap once their centres are less than 1.1 apart.
    trigger->transform()->setLocalPosition({0, 1, 0});
    trigger->setTag("ActiveNPC");
    auto* c = trigger->AddComponent<engine::SphereCollider>();
    c->isTrigger = true;
    c->radius = 0.8f;
    trigger->AddComponent<engine::Rigidbody>();
    g->SetActive(true);
    return control;
  }

  // The child is set down at the point at once, without crossing the ground between. The steps
  // afterwards give the simulation time to notice which triggers were entered or left.
  void WalkTo(Vector3 p) {
    child->transform()->setPosition(p);
    host->Step(3);
  }
  // The order matters: the child has to be standing in the giver's reach, with the frames for that
  // run, before the talk starts. The later steps let the dialogue build its views.
  void TalkTo(CharacterControl* npc) {
    WalkTo(npc->TalkPosition());
    npc->StartTalk();
    host->Step(4);
  }

  // The views of the dialogue column that are still there.
  template <class V>
  std::vector<V*> Shown(GameObject* under) const {
    // A destroyed view can still be found among the children, so it is filtered out here. Counting
    // it would make a removed line look as if it were still shown.
    std::vector<V*> out;
    for (V* v : under->GetComponentsInChildren<V>())
      if (!v->gameObject()->IsDestroyed()) out.push_back(v);
    return out;
  }
  // The placeholder makes a failed comparison readable when the column is empty, where taking the
  // last element would be undefined.
  std::string LastLine() const {
    auto lines = Shown<DialogReplicaView>(dialogContent);
    return lines.empty() ? std::string("<no line>") : lines.back()->Replicatext->text();
  }
  // Pressed answers may stay in the column, so the last view of the kind is taken as the current
  // one. Null means that there is none, and callers check for it before use.
  template <class V>
  V* Answer() const {
    auto views = Shown<V>(dialogContent);
    return views.empty() ? nullptr : views.back();
  }
  // A missing view ends this helper but not the test that called it. The two steps let the next
  // line appear before anything is read from the column.
  template <class V>
  void Press() {
    V* v = Answer<V>();
    ASSERT_NE(v, nullptr) << "no " << V::StaticType().name << " to press";
    v->OnButton();
    host->Step(2);
  }
  // Gives the first sphere still alive. Null is a normal result here: it is how the tests see that
  // no quest is tracked.
  ScenarioSphere* Sphere() const {
    for (ScenarioSphere* s : GameObject::FindObjectsOfType<ScenarioSphere>())
      if (!s->gameObject()->IsDestroyed()) return s;
    return nullptr;
  }
  // The character canvas holds both the quest list and the dialogue, so this is also true while a
  // giver is merely offering quests.
  bool DialogueOpen() const { return characterCanvas->activeSelf(); }

  // Declared ahead of the host so that it is destroyed after it: the engine never outlives the
  // directory its data lives in.
  kl::test::TempAppData data{"quest_road"};
  std::optional<engine::HeadlessHost> host;
  GameObject *townCanvas = nullptr, *characterCanvas = nullptr, *questList = nullptr, *lessonContent = nullptr,
             *dialog = nullptr, *dialogContent = nullptr, *world = nullptr, *child = nullptr;
  engine::Text* npcName = nullptr;
  TrackingQuestWindow* tracker = nullptr;
  world::input_camera::Compas* compass = nullptr;
  CuttedWorldLauncher* hub = nullptr;
  TrackingQuest* tracking = nullptr;
  CharacterControl *cook = nullptr, *farmer = nullptr, *granny = nullptr;
};

TEST_F(QuestRoad, TheCooksQuestIsTakenSendsTheChildIntoTheLessonAndEndsOnceItIsDone) {
  OpenWorld();
  EXPECT_FALSE(TrackingQuest::hasquest);
  EXPECT_FALSE(tracker->gameObject()->activeSelf());
  EXPECT_EQ(Sphere(), nullptr);

  // The cook offers his quest; taking it places its first sphere around him and opens the talk.
  TalkTo(cook);
  ASSERT_TRUE(questList->activeSelf());
  EXPECT_EQ(npcName->text(), "Cook");
  auto entries = Shown<QuestViewer>(lessonContent);
  // Exactly one entry is required before the first is used, both to avoid reading an empty list
  // and to catch a quest offered twice.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]->nameLabel->text(), "Суп для повара");
  EXPECT_FALSE(townCanvas->activeSelf());
  entries[0]->OnButtonClicked();
  host->Step(4);
  EXPECT_EQ(PlayerPrefs::GetString(TrackingQuest::kQuestIdKey), kCookQuest);
  EXPECT_TRUE(TrackingQuest::hasquest);
  EXPECT_FALSE(questList->activeSelf());
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_TRUE(tracker->gameObject()->activeSelf());
  EXPECT_EQ(tracker->questText->text(), "Суп для повара");
  EXPECT_EQ(tracker->stateText->text(), "Поговори с поваром");

  // Line by line: each continue leaves its line and adds the next.
  EXPECT_EQ(LastLine(), "Привет, Аня! Я повар. Ты готова мне помочь?");
  Press<EmptyDialogView>();
  EXPECT_EQ(Shown<DialogReplicaView>(dialogContent).size(), 2u);
  EXPECT_EQ(Shown<EmptyDialogView>(dialogContent).size(), 1u) << "the pressed continue stays";
  EXPECT_TRUE(Shown<DialogReplicaView>(dialogContent).back()->MyReplica);
  Press<EmptyDialogView>();
  EXPECT_EQ(LastLine(), "Мне нужны овощи для супа. Сходи к фермеру, он живёт у дороги!");
  Press<EndDialogView>();
  host->Step(2);
  EXPECT_FALSE(DialogueOpen());
  EXPECT_TRUE(townCanvas->activeSelf());
  EXPECT_FALSE(world::save::Handler::inTalk());
  // The default of -1 is no valid state, so a missing key cannot be mistaken for state 0.
  EXPECT_EQ(PlayerPrefs::GetInt(kCookQuest, -1), 1) << "the next state is saved";
  EXPECT_EQ(tracker->stateText->text(), "Реши задачки фермера");
  ASSERT_NE(Sphere(), nullptr);
  EXPECT_EQ(Sphere()->transform()->position(), Vector3(5, 0, -10));
  EXPECT_TRUE(compass->gameObject()->activeSelf()) << "the farmer asks for the compass";
  EXPECT_EQ(compass->Destination, Vector3(5, 0, -10));

  // The cook is not needed now: he only says so.
  TalkTo(cook);
  auto* busy = dialog->GetComponentInChildren<DefaultReplica>();
  ASSERT_NE(busy, nullptr);
  EXPECT_TRUE(dialog->activeSelf());
  busy->OnButton();
  host->Step(10);
  EXPECT_FALSE(DialogueOpen());
  EXPECT_EQ(dialog->GetComponentInChildren<DefaultReplica>(), nullptr);

  // The farmer sends the child into the lesson; the quest moves on before the lesson opens.
  TalkTo(farmer);
  ASSERT_TRUE(DialogueOpen());
  EXPECT_EQ(LastLine(), "Здравствуй! Овощи для повара? Сначала реши мои задачки!");
  auto* play = Answer<app::launcher::OpenGame>();
  ASSERT_NE(play, nullptr);
  auto* lesson = engine::Resources::Load<app::launcher::LessonData>("Catalogue/Lessons/QuestionChoice");
  ASSERT_NE(lesson, nullptr);
  EXPECT_EQ(play->lesson.get(), lesson);
  EXPECT_EQ(play->Replicatext->text(), "Выбери ответ") << "the lesson by its name in the current language";
  play->OnButton();
  // The state is already 2 at this point, although the lesson has not been played. It has to be
  // saved now, because the world is left behind and the next one knows no more than the
  // preferences tell it.
  EXPECT_EQ(PlayerPrefs::GetInt(kCookQuest, -1), 2);
  EXPECT_EQ(core::lesson_stats::LessonStatistic::CurrentLessonId, lesson->lessonId);
  EXPECT_FALSE(DialogueOpen());
  // The number is copied out because the lesson object belongs to the engine that the next
  // OpenWorld tears down.
  const int lessonId = lesson->lessonId;

  // Back in the world without the lesson played: the farmer reminds the child of it, and the
  // reminder comes again on the next visit.
  OpenWorld();
  EXPECT_TRUE(TrackingQuest::hasquest);
  EXPECT_EQ(tracker->stateText->text(), "Возьми морковку у фермера");
  // A second visit shows that the reminder is not used up by the first. Walking away at the end of
  // each round is what lets the following approach count as a fresh one.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    TalkTo(farmer);
    auto* reminder = dialog->GetComponentInChildren<app::launcher::OpenGame2>();
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->lesson.get(), engine::Resources::Load<app::launcher::LessonData>("Catalogue/Lessons/QuestionChoice"));
    EXPECT_NE(reminder->Replicatext->text().find("Сначала реши задачки!\n \n<size=50>"), std::string::npos);
    EXPECT_TRUE(Shown<DialogReplicaView>(dialogContent).empty());
    // The reminder and its "later" button sit on the same object, so dismissing it goes through
    // the sibling component and not through OpenGame2, which would start the lesson.
    reminder->GetComponent<DefaultReplica>()->OnButton();  // "later"
    host->Step(10);
    EXPECT_FALSE(DialogueOpen());
    WalkTo({30, 0, 30});
    EXPECT_EQ(dialog->GetComponentInChildren<app::launcher::OpenGame2>(), nullptr);
  }

  // The lesson's result was sent: the farmer hands over the carrot, once, and the quest ends.
  PlayerPrefs::SetInt("exerciseId", lessonId);
  TalkTo(farmer);
  EXPECT_FALSE(PlayerPrefs::HasKey("exerciseId"));
  EXPECT_EQ(LastLine(), "Молодец, Аня! Вот морковка для супа.");
  GetItemView* take = Answer<GetItemView>();
  ASSERT_NE(take, nullptr);
  EXPECT_EQ(take->ReplicaText->text(), "Морковка");
  // Pressed twice on purpose: the count must stay 1 and the column must hold two lines, the
  // farmer's first and the one that follows the taking.
  take->OnButton();
  take->OnButton();
  host->Step(2);
  EXPECT_EQ(QuestInventory::Count(take->Item), 1);
  EXPECT_FALSE(take->Button->interactable());
  EXPECT_EQ(take->Button->GetComponentInChildren<engine::Text>()->text(), GetItemView::kTaken);
  EXPECT_EQ(Shown<DialogReplicaView>(dialogContent).size(), 2u) << "the second press adds no line";
  Press<EmptyDialogView>();
  Press<EndDialogView>();
  host->Step(2);
  EXPECT_FALSE(DialogueOpen());
  EXPECT_FALSE(TrackingQuest::hasquest);
  EXPECT_FALSE(PlayerPrefs::HasKey(TrackingQuest::kQuestIdKey));
  EXPECT_FALSE(PlayerPrefs::HasKey(kCookQuest));
  EXPECT_EQ(Sphere(), nullptr);
  EXPECT_FALSE(tracker->gameObject()->activeSelf());
  EXPECT_FALSE(compass->gameObject()->activeSelf());

  // Opening the world once more proves that the end of the quest reached the disk and was not just
  // a change in memory.
  OpenWorld();
  EXPECT_FALSE(TrackingQuest::hasquest);
  EXPECT_EQ(Sphere(), nullptr);
}

// The granny's quest asks for a carrot: "not now" drops it; taken again, the farmer hands one
// over and the granny, who checks the inventory for it, ends the quest.
TEST_F(QuestRoad, TheGrannysQuestEndsOnceTheChildBringsTheCarrot) {
  OpenWorld();
  // Shared by both rounds, so the second also proves that a dropped quest is offered again and
  // starts from its first line. A failed assertion in here leaves the lambda, not the test.
  const auto take = [this] {
    TalkTo(granny);
    auto entries = Shown<QuestViewer>(lessonContent);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->nameLabel->text(), "Пирожки у бабули");
    entries[0]->OnButtonClicked();
    host->Step(4);
    EXPECT_EQ(LastLine(), "Ой, Аня! Я пеку пирожки, а морковки нет. Принесёшь мне морковку?");
  };
  take();
  ASSERT_NE(Answer<AnswerReplica>(), nullptr);
  EXPECT_EQ(Answer<AnswerReplica>()->Replicatext2->text(), "Не сейчас");
  // Refusing does not drop the quest by itself. It leads to a closing line, and the button under
  // that line is what unsets the quest and clears its keys.
  Answer<AnswerReplica>()->OnAnswer2CLick();
  host->Step(2);
  EXPECT_EQ(LastLine(), "Ну ладно, приходи потом!");
  Press<EndDialogWithUnsetView>();
  EXPECT_FALSE(DialogueOpen());
  EXPECT_FALSE(TrackingQuest::hasquest);
  EXPECT_FALSE(PlayerPrefs::HasKey(TrackingQuest::kQuestIdKey));
  EXPECT_FALSE(compass->gameObject()->activeSelf()) << "a dropped quest takes the compass with it";
  WalkTo({30, 0, 30});

  take();
  Answer<AnswerReplica>()->OnAnswer1CLick();
  host->Step(2);
  EXPECT_EQ(LastLine(), "Спасибо, моя хорошая! Морковка есть у фермера.");
  Press<EndDialogView>();
  EXPECT_EQ(tracker->stateText->text(), "Попроси морковку у фермера");
  EXPECT_TRUE(compass->gameObject()->activeSelf()) << "taken again, the quest brings the compass back to the farmer";
  EXPECT_EQ(compass->Destination, Vector3(5, 0, -10));
  WalkTo({30, 0, 30});

  TalkTo(farmer);
  EXPECT_EQ(LastLine(), "Морковку для бабули? Держи!");
  GetItemView* carrot = Answer<GetItemView>();
  ASSERT_NE(carrot, nullptr);
  carrot->OnButton();
  host->Step(2);
  EXPECT_EQ(QuestInventory::Count(carrot->Item), 1);
  Press<EmptyDialogView>();
  EXPECT_EQ(LastLine(), "Беги к бабуле!");
  Press<EndDialogView>();
  EXPECT_EQ(tracker->stateText->text(), "Отнеси морковку бабуле");
  WalkTo({30, 0, 30});

  TalkTo(granny);
  // The check runs when the talk starts, so a missing carrot would already have put up the warning
  // by now.
  EXPECT_EQ(Sphere()->ShownMessage(), nullptr) << "the carrot is there, no warning";
  EXPECT_EQ(LastLine(), "Морковка! Теперь пирожки будут вкусные. Спасибо, Аня!");
  Press<EndDialogView>();
  EXPECT_FALSE(DialogueOpen());
  EXPECT_FALSE(TrackingQuest::hasquest);
  // This is the key named by the granny's quest, where its state number was kept. Ending the quest
  // removes it together with the quest id.
  EXPECT_FALSE(PlayerPrefs::HasKey("50001"));
}

// The tracker's states as the preferences keep them: what the world finds on waking, and where
// taking, advancing and dropping the cook's quest leave it.
TEST_F(QuestRoad, TrackingMovesBetweenStatesAsItsKeysSay) {
  enum class Op { Wake, Take, Advance, Drop };
  struct Case {
    const char* what;
    std::optional<int> storedState;  // the key named by the quest; the quest is stored when set
    bool stored;
    Op op;
    std::optional<int> state;      // tracked at this state; none: untracked
    std::optional<int> savedState;  // what the key named by the quest holds afterwards
    Vector3 sphereAt;
  } cases[] = {
      {"nothing stored", std::nullopt, false, Op::Wake, std::nullopt, std::nullopt, {}},
      {"a quest without its key starts at 0", std::nullopt, true, Op::Wake, 0, std::nullopt, {-6, 0, -10}},
      {"a quest at its last state", 2, true, Op::Wake, 2, 2, {5, 0, -10}},
      {"taken again from the list", 2, false, Op::Take, 0, std::nullopt, {-6, 0, -10}},
      {"taken while another state is stored", 1, true, Op::Take, 0, std::nullopt, {-6, 0, -10}},
      {"advanced", 1, true, Op::Advance, 2, 2, {5, 0, -10}},
      {"advanced past the last state ends", 2, true, Op::Advance, std::nullopt, std::nullopt, {}},
      {"dropped", 1, true, Op::Drop, std::nullopt, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from empty preferences, so nothing of the previous one leaks in. They are
    // saved because OpenWorld forgets what is in memory and reads the disk.
    PlayerPrefs::DeleteAll();
    if (c.stored) PlayerPrefs::SetString(TrackingQuest::kQuestIdKey, kCookQuest);
    if (c.storedState) PlayerPrefs::SetInt(kCookQuest, *c.storedState);
    PlayerPrefs::Save();
    OpenWorld();
    switch (c.op) {
      case Op::Wake:
        break;
      case Op::Take: {
        // In the case with a stored quest the world wakes up tracking it, and the cook would then
        // offer no list. Clearing the flag opens the list while the stored id and state stay, so
        // taking the quest has something to overwrite.
        TrackingQuest::hasquest = false;  // the list is offered only while nothing is tracked
        TalkTo(cook);
        auto entries = Shown<QuestViewer>(lessonContent);
        ASSERT_EQ(entries.size(), 1u);
        entries[0]->OnButtonClicked();
        break;
      }
      case Op::Advance:
        // Called directly and not through a dialogue, so the move between states is tested apart
        // from lines and answers.
        tracking->ChangeState();
        break;
      case Op::Drop:
        tracking->UnsetQuest();
        break;
    }
    host->Step(3);
    EXPECT_EQ(TrackingQuest::hasquest, c.state.has_value());
    EXPECT_EQ(PlayerPrefs::HasKey(TrackingQuest::kQuestIdKey), c.state.has_value());
    EXPECT_EQ(PlayerPrefs::HasKey(kCookQuest), c.savedState.has_value());
    if (c.savedState) {
      EXPECT_EQ(PlayerPrefs::GetInt(kCookQuest, -1), *c.savedState);
    }
    EXPECT_EQ(tracker->gameObject()->activeSelf(), c.state.has_value());
    if (c.state) {
      EXPECT_EQ(tracking->scenstate, *c.state);
      // The sphere must exist before its position is read. Its place tells which giver the state
      // belongs to: (-6, 0, -10) is the cook's and (5, 0, -10) the farmer's.
      ASSERT_NE(Sphere(), nullptr);
      EXPECT_EQ(Sphere()->transform()->position(), c.sphereAt);
    } else {
      EXPECT_EQ(Sphere(), nullptr);
    }
    // What was saved is what the next visit finds.
    OpenWorld();
    // The same expectations are checked against a world built from disk alone, which catches a
    // change made to the tracker but not saved.
    EXPECT_EQ(TrackingQuest::hasquest, c.state.has_value());
    if (c.state) {
      EXPECT_EQ(tracking->scenstate, *c.state);
    }
  }
}

// What the preferences hold is not trusted: an id that is no quest, or a state the quest does
// not have, leaves the world untracked with a log instead of failing at every visit.
TEST_F(QuestRoad, AStoredQuestThatCannotBeResolvedLeavesTheWorldUntracked) {
  // The first two ids are malformed, the next two are well formed but name no quest. The last two
  // name a real quest with a state just outside its range of 0 to 2, one above and one below.
  struct Case {
    const char* id;
    std::optional<int> state;
  } cases[] = {{"abc", std::nullopt}, {"0010", std::nullopt}, {"99999", std::nullopt},
               {"00102", std::nullopt}, {kCookQuest, 3}, {kCookQuest, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + (c.state ? std::to_string(*c.state) : ""));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(TrackingQuest::kQuestIdKey, c.id);
    if (c.state) PlayerPrefs::SetInt(c.id, *c.state);
    PlayerPrefs::Save();
    // The capture has to begin before the world opens, because the message is written while the
    // tracker wakes.
    engine::LogCapture log;
    OpenWorld();
    EXPECT_FALSE(TrackingQuest::hasquest);
    EXPECT_EQ(Sphere(), nullptr);
    EXPECT_FALSE(tracker->gameObject()->activeSelf());
    EXPECT_TRUE(log.ContainsSubstring("no quest is tracked"));
    // The cook still offers his quest.
    TalkTo(cook);
    EXPECT_EQ(Shown<QuestViewer>(lessonContent).size(), 1u);
    // The cook's list is closed again before the next case tears this world down.
    hub->DeactivateDialog();
  }
}

// States made here: a giver standing in the town and the steps under test.
class MadeQuests : public QuestRoad {
 protected:
  // Replaces both action lists that a new state comes with, so an empty start list means that no
  // dialogue is set up. Line i continues to line i + 1 by default, which leaves the last one
  // pointing past the end unless lastAnswer is given. That answer needs at least one line to
  // attach to.
  QuestState* State(std::vector<std::shared_ptr<TechnicalActionNode>> start, int lines,
                    std::shared_ptr<AnswerActionNode> lastAnswer,
                    std::vector<std::shared_ptr<TechnicalActionNode>> end = {std::make_shared<NextState>()}) {
    auto s = std::make_unique<QuestState>();
    s->Character = engine::Resources::Load<CharacterQuestsData>("Characters/Povar");
    s->StartTechnicalActions = std::move(start);
    s->EndTechnicalActions = std::move(end);
    for (int i = 0; i < lines; ++i) {
      // The reference is used up within the round, since adding another line may move the earlier
      // ones.
      ReplicaActionNode& line = s->AddReplica();
      line.ReplicaOfAnotherCharacter = true;
      line.cachedLocalizedString.ru = "Строка " + std::to_string(i);
    }
    if (lastAnswer) s->_Replicas.back().Answer = lastAnswer;
    // Ownership passes to the resources, as for a loaded asset, and the returned pointer is a
    // plain view of it.
    return static_cast<QuestState*>(engine::Resources::Adopt(std::move(s)));
  }
  // Sets a quest straight on the tracker, without the catalogue or a giver's list. The order of
  // the states is their numbering, so the first one given is state 0.
  void Track(std::vector<QuestState*> states) {
    QuestObject q("00199");
    for (QuestState* s : states) q._states.emplace_back(s);
    tracking->SetQuest(q);
    host->Step(2);
  }
};

TEST_F(MadeQuests, AnAnswerPastTheLastLineClosesTheDialogueAndTheStateStays) {
  OpenWorld();
  // Two lines; the last one's default continue leads to a line that is not there.
  Track({State({std::make_shared<SetUpDialog>()}, 2, nullptr), State({}, 1, nullptr)});
  TalkTo(cook);
  ASSERT_TRUE(DialogueOpen());
  EXPECT_EQ(LastLine(), "Строка 0");
  Press<EmptyDialogView>();
  EXPECT_EQ(LastLine(), "Строка 1");
  // Started after the first continue, so the message can only come from the press that follows.
  // The lines are 0 and 1, and the second one's default continue asks for 2.
  engine::LogCapture log;
  Press<EmptyDialogView>();
  EXPECT_TRUE(log.ContainsSubstring("has no line 2"));
  EXPECT_FALSE(DialogueOpen());
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_FALSE(world::save::Handler::inTalk());
  // A second state exists and the end actions hold a NextState, so had they run, the number would
  // now be 1.
  EXPECT_EQ(tracking->scenstate, 0) << "the end actions did not run";
}

// An inventory check that fails shows the sphere's warning; leaving removes it, and the next
// failed check shows the warning again from its template.
TEST_F(MadeQuests, AFailedItemCheckWarnsOnEveryVisitUntilTheItemIsThere) {
  OpenWorld();
  // The check stands before SetUpDialog in the start actions. When it fails the dialogue setup is
  // not reached, which is why the column stays empty while the warning is shown.
  auto check = std::make_shared<CheckInventoryActionNode>();
  check->ItemDatabaseId = 7;
  Track({State({check, std::make_shared<SetUpDialog>()}, 1, std::make_shared<CloseDialog>())});
  // Kept for comparison: the shown warning must be a separate object, and the sphere must still
  // hold the template after a warning was removed, or the second visit would have nothing to show.
  GameObject* warningTemplate = Sphere()->MessagePrefab.get();
  ASSERT_NE(warningTemplate, nullptr);
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    TalkTo(cook);
    ASSERT_NE(Sphere()->ShownMessage(), nullptr);
    EXPECT_EQ(Sphere()->ShownMessage()->parent(), dialog);
    EXPECT_NE(Sphere()->ShownMessage(), warningTemplate);
    EXPECT_EQ(Sphere()->MessagePrefab.get(), warningTemplate);
    EXPECT_TRUE(Shown<DialogReplicaView>(dialogContent).empty());
    hub->DeactivateDialog();
    WalkTo({30, 0, 30});
    EXPECT_EQ(Sphere()->ShownMessage(), nullptr);
  }
  // Matches the item id given to the check above. The quest and its sphere stay the same, so the
  // inventory is the one thing that changed between the failed visits and this one.
  QuestInventory::AddItem(7, 1);
  TalkTo(cook);
  EXPECT_EQ(Sphere()->ShownMessage(), nullptr);
  EXPECT_EQ(LastLine(), "Строка 0");
}

// The child walks into a sphere with its giver inside and out again before any talk; someone
// else walking in afterwards does not bring the child's cancelled start back.
TEST_F(MadeQuests, AStartCancelledByLeavingStaysCancelledWhoeverEntersNext) {
  OpenWorld();
  Track({State({std::make_shared<SetUpDialog>()}, 1, std::make_shared<CloseDialog>())});
  // The child arrives but StartTalk is not called, so the sphere's start actions are left waiting
  // for a talk. Stepping out again is what cancels them.
  WalkTo(cook->TalkPosition());
  WalkTo({30, 0, 30});
  // The walker has a trigger and a body but is never given the child's "Person" tag, so it can
  // enter the sphere without being taken for the child.
  GameObject* walker = Under(nullptr, "Pedestrian");
  walker->AddComponent<engine::SphereCollider>()->isTrigger = true;
  walker->AddComponent<engine::Rigidbody>();
  walker->transform()->setPosition(cook->TalkPosition());
  host->Step(3);
  // Raises the shared talk flag without any giver. A start that was still waiting would take this
  // as its cue and add a line to the column.
  world::save::Handler::Talk(true);  // a talk opened elsewhere
  host->Step(3);
  EXPECT_TRUE(Shown<DialogReplicaView>(dialogContent).empty()) << "the cancelled start ran";
  // The flag is shared state, so it is put back before the test ends.
  world::save::Handler::Talk(false);
  host->Step(2);
}

TEST_F(QuestRoad, ADialogueClosedInTheFrameItOpenedLeavesTheWorldUnlocked) {
  OpenWorld();
  hub->ActivateDialog();
  // No step is run between opening and closing, so both fall into one frame. The three steps that
  // follow give any work put off by the opening a chance to run, and the talk flag must still be
  // down after it.
  hub->CloseDialog();
  host->Step(3);
  EXPECT_FALSE(world::save::Handler::inTalk());
  EXPECT_FALSE(DialogueOpen());
  EXPECT_TRUE(townCanvas->activeSelf());
}

}  // namespace
