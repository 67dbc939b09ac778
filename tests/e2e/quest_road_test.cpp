// The cook's quest in the town, headless and in a hidden desktop window with pictures: taken from
// the cook, the farmer sends the child into the choice lesson, the lesson is played to its end,
// and back in the town the farmer hands over the carrot and the quest ends.
#include <optional>

#include "app/game_shell/exit_button.h"
#include "app/launcher/open_game.h"
#include "app/profile/player_profile.h"
#include "core/rest/server_requests.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider_3d.h"
#include "engine/physics/physics_3d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/question_road.h"
#include "tests/e2e/town_road.h"
#include "world/dialogue/cutted_world_launcher.h"
#include "world/dialogue/dialog_views.h"
#include "world/input_camera/mini_map.h"
#include "world/input_camera/tap_to_go.h"
#include "world/quests/character_control.h"
#include "world/quests/quest_viewer.h"
#include "world/quests/tracking_quest.h"

namespace e2e {
namespace {

using world::dialogue::CuttedWorldLauncher;
constexpr const char* kCookQuest = "00101";

template <class Road>
class QuestTown : public TownRoad<QuestionRoad<Road>> {
 protected:
  using Base = TownRoad<QuestionRoad<Road>>;
  using Base::Frames;
  using Base::Page;
  using Base::PumpUntil;

  static CuttedWorldLauncher* Hub() { return CuttedWorldLauncher::Instance().get(); }
  template <class V>
  static V* ShownView() {
    V* last = nullptr;
    for (V* v : engine::GameObject::FindObjectsOfType<V>())
      if (v->gameObject()->activeInHierarchy() && !v->gameObject()->IsDestroyed()) last = v;
    return last;
  }
  static std::string LastLine() {
    auto* line = ShownView<world::dialogue::DialogReplicaView>();
    return line ? line->Replicatext->text() : std::string();
  }
  static std::string TrackedState() {
    auto* hub = Hub();
    auto* tracker = hub ? hub->TextTracker.get() : nullptr;
    // The tracker hides with the town's buttons during a talk; its own switch says it is kept.
    return tracker && tracker->gameObject()->activeSelf() ? tracker->stateText->text() : std::string();
  }

  // The passers-by come and go as the local server's replies happen to land and can crowd a talk
  // point; the quest's road walks the streets without them.
  static void WithoutPassersBy() {
    if (engine::GameObject* crowd = engine::GameObject::Find("Pedestrians")) crowd->SetActive(false);
  }

  // Taps a giver's talk button; the child walks there and the talk opens. A giver whose button
  // is hidden stands too far away: the child first walks up to them over the ground.
  void TalkTo(const std::string& giver, const std::function<bool()>& opened) {
    const std::string path = "Town Folk/" + giver;
    engine::GameObject* npc = engine::GameObject::Find(path);
    ASSERT_NE(npc, nullptr) << "no " << giver << " in the town";
    auto* control = npc->GetComponent<world::quests::CharacterControl>();
    ASSERT_NE(control, nullptr);
    ASSERT_NO_FATAL_FAILURE(WalkUpTo(path, control->TalkPosition()));
    this->TapWorld(engine::GameObject::Find(path + "/Talk Button"));
    ASSERT_TRUE(PumpUntil(opened, 900)) << "the talk with " << giver << " did not open; in talk: "
                                         << world::save::Handler::inTalk() << ", line: " << LastLine();
    ASSERT_TRUE(PumpUntil([] { return !ChildWalking(); }, 900));
    Frames(20);
  }
  // As a child walks across the town: a tap on ground it can see some steps ahead on the way,
  // and again each time the child stops, until the giver's talk button shows. The far end, or
  // the pavement behind a house, may lie under a roof or a crown as the camera looks: the child
  // taps beside it on the open ground instead.
  void WalkUpTo(const std::string& path, const engine::Vector3& goal) {
    auto shown = [path] { return engine::GameObject::Find(path + "/Talk Button") != nullptr; };
    for (int leg = 0; leg < 12 && !shown(); ++leg) {
      const engine::Vector3 from = Base::Child()->transform()->position();
      engine::NavMeshPath route;
      ASSERT_TRUE(engine::NavMesh::CalculatePath(from, goal, route)) << "no way from the child to " << path;
      std::optional<engine::Vector3> ahead;
      for (float stride : {8.0f, 5.0f, 3.0f}) {
        const engine::Vector3 on = AlongTheWay(route.corners, stride);
        for (const engine::Vector3 aside : {engine::Vector3(0), engine::Vector3(0, 0, 2), engine::Vector3(0, 0, 4),
                                            engine::Vector3(0, 0, -2), engine::Vector3(2, 0, 0), engine::Vector3(-2, 0, 0)})
          if (!ahead && glm::distance(on + aside, goal) < glm::distance(from, goal) - 1 && InSight(on + aside))
            ahead = on + aside;
      }
      ASSERT_TRUE(ahead.has_value()) << "no open ground in sight on the way to " << path << " from (" << from.x << ", "
                                     << from.z << ")";
      this->FingerTapWorld(*ahead);
      ASSERT_TRUE(ChildWalking()) << "the tap on the open ground at (" << ahead->x << ", " << ahead->z << ") walked nowhere";
      PumpUntil([shown] { return shown() || !ChildWalking(); }, 900);
    }
    ASSERT_TRUE(shown()) << "walking up to " << path << " never showed the talk button";
  }
  // The camera sees that spot of the ground itself, clear of every window and button.
  static bool InSight(const engine::Vector3& spot) {
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return false;
    const engine::Vector3 s = cam->WorldToScreenPoint(spot);
    if (s.z <= 0 || s.x < 40 || s.y < 40 || s.x > engine::Screen::width() - 40 || s.y > engine::Screen::height() - 40)
      return false;
    if (!engine::UiRaycaster::RaycastAll({s.x, s.y}).empty()) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(s), hit)) return false;
    const int layer = hit.collider->gameObject()->layer();
    return layer != world::save::Handler::kNotWalkableLayer && layer != world::save::Handler::kUiLayer &&
           glm::distance(hit.point, spot) < 0.6f;
  }
  static engine::Vector3 AlongTheWay(const std::vector<engine::Vector3>& corners, float length) {
    for (size_t i = 1; i < corners.size(); ++i) {
      const float d = glm::distance(corners[i - 1], corners[i]);
      if (d >= length) return corners[i - 1] + (corners[i] - corners[i - 1]) * (length / d);
      length -= d;
    }
    return corners.empty() ? engine::Vector3(0) : corners.back();
  }
  static bool ChildWalking() {
    auto* agent = Base::Agent();
    return agent && agent->hasPath();
  }
  template <class V>
  void PressView(const char* what) {
    V* v = ShownView<V>();
    ASSERT_NE(v, nullptr) << "no " << what << " in the dialogue";
    engine::Button* b = v->gameObject()->template GetComponentInChildren<engine::Button>();
    ASSERT_NE(b, nullptr) << what << " has no button";
    this->Tap(b->gameObject());
    Frames(4);
  }

  // The lines greet the child by the first name the profile page stores.
  void NameThePlayer(const std::string& firstName) {
    core::rest::ShortPlayerData me;
    me.firstName = firstName;
    me.gender = "Female";
    me.birthYear = 2016;
    auto put = core::rest::ServerRequests::PutPlayerProfileAsync(me);
    ASSERT_TRUE(PumpUntil([&put] { return put.IsCompleted(); }, 600));
    ASSERT_EQ(put.Result().status, "Success") << put.Result().message;
    auto fetch = app::profile::PlayerProfile::UpdateProfile();
    ASSERT_TRUE(PumpUntil([&fetch] { return fetch.IsCompleted(); }, 600));
    ASSERT_TRUE(app::profile::PlayerProfile::Profile.has_value());
    ASSERT_EQ(app::profile::PlayerProfile::Profile->firstName, firstName);
  }

  // From the cook's list to the farmer's lesson, which the quest moves on for before it opens.
  void TheCookSendsTheChildIntoTheLesson() {
    ASSERT_NO_FATAL_FAILURE(NameThePlayer("Аня"));
    this->EnterTheTown();
    WithoutPassersBy();
    EXPECT_EQ(TrackedState(), "");

    // The cook's quest list, and the quest taken from it.
    ASSERT_NO_FATAL_FAILURE(TalkTo("Cook", [] { return Hub() && Hub()->QuestList && Hub()->QuestList->activeInHierarchy(); }));
    auto* entry = ShownView<world::quests::QuestViewer>();
    ASSERT_NE(entry, nullptr) << "the cook offers no quest";
    EXPECT_EQ(entry->nameLabel->text(), "Суп для повара");
    Page("cook_quests");
    this->Tap(entry->gameObject());
    ASSERT_TRUE(PumpUntil([] { return ShownView<world::dialogue::DialogReplicaView>() != nullptr; }, 120))
        << "the quest's dialogue did not start";
    Frames(10);
    EXPECT_EQ(engine::PlayerPrefs::GetString(world::quests::TrackingQuest::kQuestIdKey), kCookQuest);
    EXPECT_EQ(TrackedState(), "Поговори с поваром");
    EXPECT_EQ(LastLine(), "Привет, Аня! Я повар. Ты готова мне помочь?");
    Page("cook_hello");
    PressView<world::dialogue::EmptyDialogView>("continue");
    PressView<world::dialogue::EmptyDialogView>("continue");
    EXPECT_EQ(LastLine(), "Мне нужны овощи для супа. Сходи к фермеру, он живёт у дороги!");
    Page("cook_sends");
    PressView<world::dialogue::EndDialogView>("bye");
    ASSERT_TRUE(PumpUntil([] { return !world::save::Handler::inTalk(); }, 10));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kCookQuest, -1), 1);
    EXPECT_EQ(TrackedState(), "Реши задачки фермера");
    Frames(10);
    Page("to_the_farmer");

    // The farmer sends the child into the lesson.
    ASSERT_NO_FATAL_FAILURE(TalkTo("Farmer", [] { return ShownView<app::launcher::OpenGame>() != nullptr; }));
    EXPECT_EQ(LastLine(), "Здравствуй! Овощи для повара? Сначала реши мои задачки!");
    Page("farmer_lesson_answer");
    engine::GameObject* play = ShownView<app::launcher::OpenGame>()->gameObject()->FindChild("Play Button");
    this->Tap(play);
    ASSERT_TRUE(this->WaitForScene("Question Choice Lesson")) << "the lesson did not open from the town";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kCookQuest, -1), 2) << "the quest moves on before the lesson";
  }

  // Back in the town without the lesson's result, the farmer's reminder opens the lesson again.
  void TheFarmersReminderOpensTheLesson() {
    ASSERT_NO_FATAL_FAILURE(NameThePlayer("Аня"));
    engine::PlayerPrefs::SetString(world::quests::TrackingQuest::kQuestIdKey, kCookQuest);
    engine::PlayerPrefs::SetInt(kCookQuest, 2);
    engine::PlayerPrefs::Save();
    this->EnterTheTown();
    WithoutPassersBy();
    EXPECT_EQ(TrackedState(), "Возьми морковку у фермера");
    ASSERT_NO_FATAL_FAILURE(TalkTo("Farmer", [] { return ShownView<app::launcher::OpenGame2>() != nullptr; }));
    EXPECT_EQ(LastLine(), "") << "no line before the lesson is done";
    Page("farmer_reminder");
    this->Tap(ShownView<app::launcher::OpenGame2>()->gameObject()->FindChild("Play Button"));
    ASSERT_TRUE(this->WaitForScene("Question Choice Lesson")) << "the reminder did not open the lesson";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kCookQuest, -1), 2) << "the reminder leaves the quest where it is";
  }

  // The lesson played, and back in the town the farmer hands over the carrot: the quest ends.
  void TheLessonDoneTheQuestEnds(int player) {
    PlayTheOpenedChoiceLesson(player);
    if (::testing::Test::HasFatalFailure()) return;

    // The lesson's exit leads back into the town, where the farmer knows the lesson was done.
    this->PassTheWelcome();
    Frames(20);
    EXPECT_EQ(TrackedState(), "Возьми морковку у фермера");
    Page("back_in_town");
    ASSERT_NO_FATAL_FAILURE(TalkTo("Farmer", [] { return ShownView<world::dialogue::GetItemView>() != nullptr; }));
    EXPECT_EQ(LastLine(), "Молодец, Аня! Вот морковка для супа.");
    Page("farmer_carrot");
    PressView<world::dialogue::GetItemView>("take");
    EXPECT_EQ(ShownView<world::dialogue::GetItemView>()->Button->GetComponentInChildren<engine::Text>()->text(), "Взято");
    PressView<world::dialogue::EmptyDialogView>("continue");
    Page("farmer_thanks");
    PressView<world::dialogue::EndDialogView>("bye");
    ASSERT_TRUE(PumpUntil([] { return !world::save::Handler::inTalk(); }, 10));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(world::quests::TrackingQuest::kQuestIdKey));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kCookQuest));
    EXPECT_EQ(TrackedState(), "");
    Frames(10);
    Page("quest_done");
  }

  // With the cook's quest over the compass is gone; the granny's quest, once it sends the child
  // to the farmer, brings it back pointing at him.
  void TheCompassComesBackWithTheGrannysQuest() {
    auto* hub = Hub();
    ASSERT_TRUE(hub && hub->Compass);
    engine::Ref<world::input_camera::Compas> compass = hub->Compass;
    EXPECT_FALSE(compass->gameObject()->activeSelf()) << "no quest, no compass";
    // The granny lives across the town: the child walks there from the farmer.
    ASSERT_NO_FATAL_FAILURE(
        TalkTo("Granny", [] { return Hub() && Hub()->QuestList && Hub()->QuestList->activeInHierarchy(); }));
    auto* entry = ShownView<world::quests::QuestViewer>();
    ASSERT_NE(entry, nullptr) << "the granny offers no quest";
    EXPECT_EQ(entry->nameLabel->text(), "Пирожки у бабули");
    this->Tap(entry->gameObject());
    ASSERT_TRUE(PumpUntil([] { return ShownView<world::dialogue::AnswerReplica>() != nullptr; }, 120));
    Frames(10);
    auto* answers = ShownView<world::dialogue::AnswerReplica>();
    engine::GameObject* yes = answers->Replicatext1 ? answers->Replicatext1->gameObject()->parent() : nullptr;
    ASSERT_NE(yes, nullptr);
    this->Tap(yes);
    Frames(4);
    EXPECT_EQ(LastLine(), "Спасибо, моя хорошая! Морковка есть у фермера.");
    PressView<world::dialogue::EndDialogView>("bye");
    ASSERT_TRUE(PumpUntil([] { return !world::save::Handler::inTalk(); }, 10));
    EXPECT_EQ(TrackedState(), "Попроси морковку у фермера");
    ASSERT_TRUE(compass);
    EXPECT_TRUE(compass->gameObject()->activeInHierarchy()) << "the compass is back with the new quest";
    EXPECT_EQ(compass->Destination, engine::Vector3(5, 0, -10));
    Frames(20);
    auto* arrow = compass->gameObject()->template GetComponent<engine::Image>();
    EXPECT_TRUE(arrow && arrow->enabled()) << "the farmer is far from the granny: the arrow shows";
    Page("compass_back_after_new_quest");
  }

  // The choice lesson as its own road plays it, opened here from the town; its exit leads back
  // to the town, the scene it was opened from.
  void PlayTheOpenedChoiceLesson(int player) {
    const size_t before = this->backend->Statistics(player).size();
    engine::Ref<games::question::GameConstructor> live(Base::Lesson());
    ASSERT_TRUE(live);
    const std::vector<std::vector<int>> taps = {{1}, {0, 1}, {1, 3}};
    for (size_t k = 0; k < taps.size(); ++k) {
      SCOPED_TRACE("question " + std::to_string(k + 1));
      ASSERT_TRUE(this->WaitForQuestion(live, static_cast<int>(k + 1)));
      Frames(60);
      this->TapChoices(live, taps[k]);
      Frames(10);
      this->AnswerWithNext(live, "lesson_" + std::to_string(k + 1));
    }
    ASSERT_TRUE(PumpUntil([&live] { return live && live->finalSceneParent; }, 1500)) << "no final scene";
    Frames(70);
    Page("final_scene");
    auto rows = this->RowsOnceThere(player, before + 1);
    ASSERT_EQ(rows.size(), before + 1);
    EXPECT_EQ(rows[before].exerciseId, kChoiceLessonId);
    EXPECT_EQ(rows[before].score, 3);
    EXPECT_TRUE(rows[before].isRight);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("exerciseId", 0), kChoiceLessonId) << "the town will look for it";
    auto* exit = Base::template InActiveScene<app::game_shell::ExitButton>();
    ASSERT_NE(exit, nullptr) << "the lesson has no exit button";
    this->Tap(exit->gameObject());
    ASSERT_TRUE(this->WaitForScene(kTown)) << "the lesson's exit did not lead back to the town";
    EXPECT_EQ(this->backend->Statistics(player).size(), before + 1) << "posted again on the way out";
  }
};

using QuestWalk = QuestTown<RoadFixture>;
using QuestPictures = QuestTown<DesktopRoad>;

TEST_F(QuestWalk, TheCooksQuestSendsTheChildIntoTheLessonAndEndsAfterIt) {
  const int player = this->ReturningPlayerToTheLauncher("quest_kid");
  ASSERT_GT(player, 0);
  ASSERT_NO_FATAL_FAILURE(TheCookSendsTheChildIntoTheLesson());
  ASSERT_NO_FATAL_FAILURE(TheLessonDoneTheQuestEnds(player));
  TheCompassComesBackWithTheGrannysQuest();
}

// Pictures in two halves, each well within a test's time on a sanitizer build.
TEST_F(QuestPictures, TheCookSendsTheChildIntoTheFarmersLesson) {
  ASSERT_GT(this->ReturningPlayerToTheLauncher("quest_painter"), 0);
  ASSERT_NO_FATAL_FAILURE(TheCookSendsTheChildIntoTheLesson());
  this->ExpectDistinctPictures(5);
}

TEST_F(QuestPictures, TheFarmersReminderTheLessonAndTheCarrot) {
  const int player = this->ReturningPlayerToTheLauncher("quest_reminded");
  ASSERT_GT(player, 0);
  ASSERT_NO_FATAL_FAILURE(TheFarmersReminderOpensTheLesson());
  ASSERT_NO_FATAL_FAILURE(TheLessonDoneTheQuestEnds(player));
  TheCompassComesBackWithTheGrannysQuest();
  this->ExpectDistinctPictures(10);
}

}  // namespace
}  // namespace e2e
