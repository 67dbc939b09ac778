// The small scene components of the task templates on the simulated clock: blocked taps, a line
// drawn point by point, a voice at random pauses, a counting-down reveal and an endless turn.
#include <cmath>

#include "core/localization/localization.h"
#include "engine/audio/audio_source.h"
#include "engine/content/resources.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/text_mesh_3d.h"
#include "games/tasks/additional/disable_for_time.h"
#include "games/tasks/additional/draw_path.h"
#include "games/tasks/additional/element_voice.h"
#include "games/tasks/additional/hide_timer.h"
#include "games/tasks/additional/infinity_rotate.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using namespace games::tasks::additional;

// Exercises five independent components, each on small objects made by the test itself, and
// compares their state at chosen moments of simulated time. Where a component acts on activation,
// its object is made inactive, given its fields and then switched on, so that it starts with its
// settings in place. The waits sit just before or just after the moment a change is due. The
// current locale is shared by the whole process, so the test that changes it sets it to Ru at the
// end.
class SceneComponents : public TaskFixture {};

TEST_F(SceneComponents, DisableForTimeSwitchesCollidersAndSpritesOffForItsTimeOrForGood) {
  // A time of 1 brings everything back after a second, while 0 means for good, which is why the
  // checks after the wait compare with time > 0.
  for (float time : {1.f, 0.f}) {
    SCOPED_TRACE(time);
    engine::GameObject* holder = Make("Holder", nullptr, {}, false);
    engine::GameObject* a = Tappable("A", nullptr, {-2, 0, 0});
    engine::GameObject* b = Make("B", nullptr, {2, 0, 0});  // a collider without a sprite
    auto* bc = b->AddComponent<engine::BoxCollider2D>();
    auto* d = holder->AddComponent<DisableForTime>();
    // The list holds colliders only, yet the sprite beside A's collider is switched too. B shows
    // that a collider without a sprite is accepted.
    d->objects = {a->GetComponent<engine::BoxCollider2D>(), bc};
    d->disableTime = time;
    holder->SetActive(true);
    // Read straight after activation with no step between, so the switching off has to happen
    // within SetActive.
    EXPECT_FALSE(a->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_FALSE(a->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(bc->enabled());
    Seconds(1.1);
    EXPECT_EQ(a->GetComponent<engine::BoxCollider2D>()->enabled(), time > 0);
    EXPECT_EQ(a->GetComponent<engine::SpriteRenderer>()->enabled(), time > 0);
    EXPECT_EQ(bc->enabled(), time > 0);
  }
}

TEST_F(SceneComponents, DrawPathDrawsOneSegmentPerSecondAndRedrawsWhatItHoldsWhenReenabled) {
  engine::GameObject* g = Make("Path", nullptr, {}, false);
  auto* line = g->AddComponent<engine::LineRenderer>();
  line->positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  // Five points over a duration of 5 give one second a point.
  g->AddComponent<DrawPath>()->duration = 5;
  g->SetActive(true);
  EXPECT_EQ(line->positionCount(), 1);
  Seconds(1.05);
  EXPECT_EQ(line->positionCount(), 2);
  Seconds(1.5);
  EXPECT_EQ(line->positionCount(), 3);
  // About 2.55 seconds have passed here, and the third point is travelling from x = 1 to x = 2, so
  // it stands near 1.5.
  EXPECT_NEAR(line->GetPosition(2).x, 1.5f, 0.1f) << "the third point is half way along its segment";
  g->SetActive(false);
  g->SetActive(true);
  EXPECT_EQ(line->positionCount(), 1) << "redrawn from the start";
  // Six seconds are longer than the whole duration. The line still ends with three points, the
  // last near 1.5, because leaving midway left just those points in the renderer and the new run
  // takes its path from there.
  Seconds(6);
  EXPECT_EQ(line->positionCount(), 3) << "only the part drawn when it was left";
  EXPECT_NEAR(line->GetPosition(2).x, 1.5f, 0.1f);
}

TEST_F(SceneComponents, ElementVoiceSpeaksAfterARandomPauseAndWaitsItsClip) {
  engine::GameObject* g = Make("Voice", nullptr, {}, false);
  auto* v = g->AddComponent<ElementVoice>();
  engine::Ref<engine::AudioClip> clip(engine::Resources::Load<engine::AudioClip>("Tasks/Clock/Voice/IntroRu"));
  ASSERT_TRUE(clip);
  v->voice = clip;
  // The pause falls between 2 and 3 seconds. The silent check comes at about 1.9 and the playing
  // check at about 3.1, so both hold whatever pause is drawn.
  v->randomDelay = {2, 3};
  g->SetActive(true);
  host.Step();
  // The test adds no audio source, so the one found here comes with the component, which has also
  // given it the clip by the first step.
  auto* source = g->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_FALSE(source->playOnAwake);
  EXPECT_EQ(source->clip.get(), clip.get());
  Seconds(1.9);
  EXPECT_FALSE(source->isPlaying()) << "not before the shortest pause";
  Seconds(1.2);
  EXPECT_TRUE(source->isPlaying());
  g->SetActive(false);
}

TEST_F(SceneComponents, ElementVoiceSaysTheClipOfTheLanguageCurrentAtEachSaying) {
  using core::localization::Locale;
  auto& localization = core::localization::Localization::Instance();
  localization.currentLocale = Locale::En;
  engine::GameObject* g = Make("Clock Face", nullptr, {}, false);
  auto* v = g->AddComponent<ElementVoice>();
  // Both a plain clip and a localized one are set. The checks expect TickTockEn and then
  // TickTockUz, so the localized voice wins over this one.
  v->voice = engine::Ref<engine::AudioClip>(engine::Resources::Load<engine::AudioClip>("Tasks/Clock/Voice/TickTockRu"));
  v->localizedVoice = engine::Ref<core::localization::LocalizedAudio>(
      engine::Resources::Load<core::localization::LocalizedAudio>("Tasks/Clock/Voice/TickTock"));
  ASSERT_TRUE(v->localizedVoice);
  // Equal bounds make the pause exactly one second, so the sayings can be timed.
  v->randomDelay = {1, 1};
  g->SetActive(true);
  host.Step();
  auto* source = g->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  Seconds(1.1);
  ASSERT_TRUE(source->clip);
  EXPECT_EQ(source->clip->name(), "TickTockEn");
  localization.currentLocale = Locale::Uz;
  // The next saying waits for the clip to end and then for the one-second pause; the extra 0.1
  // steps past its start.
  Seconds(source->clip->length + 1.1f);
  EXPECT_EQ(source->clip->name(), "TickTockUz") << "the next saying follows the language";
  // Localization is a single shared instance, so a locale left at Uz would carry over into later
  // tests.
  localization.currentLocale = Locale::Ru;
  g->SetActive(false);
}

TEST_F(SceneComponents, HideTimerRevealsAPieceASecondCountingDownThenSwapsTheEndObjects) {
  engine::GameObject* g = Make("Timer", nullptr, {}, false);
  auto* t = g->AddComponent<HideTimer>();
  std::vector<engine::GameObject*> pieces;
  for (int i = 0; i < 3; ++i) pieces.push_back(Make("Piece", nullptr));
  for (auto* p : pieces) t->pieces.emplace_back(p);
  t->seconds = Make("Seconds", nullptr)->AddComponent<engine::TextMesh3D>();
  engine::GameObject* cover = Make("Cover", nullptr);
  engine::GameObject* prize = Make("Prize", nullptr);
  t->disable = {cover};
  t->enable = {prize};
  g->SetActive(true);
  // Activation itself hides the pieces and the prize, before any step runs.
  EXPECT_FALSE(pieces[0]->activeSelf());
  EXPECT_FALSE(prize->activeSelf());
  host.Step();
  EXPECT_EQ(t->seconds->text, "3");
  // Three pieces give a count that starts at 3. Each second shows piece i and lowers the text by
  // one, so 0 appears together with the last piece.
  const char* counts[] = {"2", "1", "0"};
  for (int i = 0; i < 3; ++i) {
    Seconds(1.0);
    EXPECT_TRUE(pieces[i]->activeSelf()) << i;
    EXPECT_EQ(t->seconds->text, counts[i]);
  }
  EXPECT_TRUE(cover->activeSelf());
  // The end objects change in two stages: the cover goes within 0.55 seconds of the last piece,
  // and the prize follows within one more second.
  Seconds(0.55);
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_FALSE(prize->activeSelf());
  Seconds(1.0);
  EXPECT_TRUE(prize->activeSelf());
  // The registered type name differs from the class name, so a lookup by name has to use this one.
  EXPECT_STREQ(HideTimer::StaticType().name.c_str(), "TaskHideTimer");
}

TEST_F(SceneComponents, InfinityRotateTurnsAtItsRate) {
  engine::GameObject* g = Make("Spinner");
  g->AddComponent<InfinityRotate>()->degreesPerSec = -90;
  Seconds(1.0);
  const float z = g->transform()->localEulerAngles().z;
  // One second at -90 degrees gives -90, or 270 once wrapped: (-90 + 360) mod 360. The wrap
  // accepts either form of the angle, and the 2 degrees allow for the length of a frame.
  EXPECT_NEAR(std::fmod(z + 360.f, 360.f), 270.f, 2.f) << "a quarter turn clockwise";
}

}  // namespace
}  // namespace tasks_test
