/*
 * Runs tweens frame by frame on a headless host and checks the values they write, when they end
 * and who is told. A tween is built with a target or a getter and setter, configured by chained
 * calls, and then advanced by host.Step at 0.1 s a frame. The tests cover time scale, loops,
 * awaiting, killing, sequences, destroyed targets and an engine reset. Setters and callbacks
 * capture test locals by reference, so those locals must outlive the tween.
 */
#include <gtest/gtest.h>

#include "engine/async/awaitables.h"
#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {

// 10 frames a second keep the expected values exact.
class Tweening : public ::testing::Test {
 protected:
  // Members initialise in the order they are declared: the host has to be up before the object is
  // created, and the transform is read from that object.
  HeadlessHost host{"", 0.1};
  GameObject* g = GameObject::Create("Target");
  Transform* t = g->transform();
};

TEST_F(Tweening, MovesLinearlyOnScaledTimeAndCompletes) {
  int completed = 0;
  Tween tw = Tweens::LocalMove(t, {10, 0, 0}, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  // Three frames are 0.3 s of a 1 s move over 10 units, so x is 3.
  host.Step(3);
  EXPECT_NEAR(t->localPosition().x, 3, 1e-4);
  host.Step(7);
  EXPECT_NEAR(t->localPosition().x, 10, 1e-5);
  EXPECT_EQ(completed, 1);
  // A finished tween is no longer active, yet its handle can still be asked whether it completed.
  EXPECT_FALSE(tw.IsActive());
  EXPECT_TRUE(tw.IsComplete());
  host.Step(5);
  EXPECT_EQ(completed, 1) << "completes once";
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Tweening, TimeScaleZeroHoldsScaledTweensButNotUnscaledOnes) {
  float scaled = 0, unscaled = 0;
  Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0).SetEase(Ease::Linear);
  // SetUpdate(true) puts this tween on unscaled time, the one difference between the two.
  Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0).SetEase(Ease::Linear).SetUpdate(true);
  Time::setTimeScale(0);
  host.Step(5);
  EXPECT_FLOAT_EQ(scaled, 0) << "held";
  EXPECT_NEAR(unscaled, 0.5f, 1e-4);
  Time::setTimeScale(1);
  host.Step(5);
  // The held tween resumes from 0, so it is half way now, while the unscaled one has had all ten
  // frames.
  EXPECT_NEAR(scaled, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(unscaled, 1);
}

TEST_F(Tweening, DelayEaseAndLoops) {
  struct Case {
    const char* name;
    std::function<void(Tween&)> configure;
    int frames;
    float expected;
  };
  // At 10 frames per loop, 13 frames are one loop and 0.3 of the next: Restart reads 0.3, Yoyo
  // runs back to 1 - 0.3 = 0.7. Incremental adds each loop's distance, so 25 frames give 2.5. The
  // curve's own time span is stretched over the tween: half way through reads the key range 0..2
  // at 1, which is 2, and the result is not clamped to 1.
  const Case cases[] = {
      {"delay holds the start", [](Tween& w) { w.SetDelay(0.5); }, 5, 0},
      {"after delay", [](Tween& w) { w.SetDelay(0.5); }, 10, 0.5f},
      {"OutQuad by name", [](Tween& w) { w.SetEase("OutQuad"); }, 5, 0.75f},
      {"curve ease", [](Tween& w) { w.SetEase(AnimationCurve::Linear(0, 0, 2, 4)); }, 5, 2},
      {"restart loop", [](Tween& w) { w.SetLoops(3, LoopType::Restart); }, 13, 0.3f},
      {"yoyo loop back", [](Tween& w) { w.SetLoops(2, LoopType::Yoyo); }, 13, 0.7f},
      {"yoyo ends at start", [](Tween& w) { w.SetLoops(2, LoopType::Yoyo); }, 25, 0},
      {"incremental", [](Tween& w) { w.SetLoops(3, LoopType::Incremental); }, 25, 2.5f},
      {"infinite keeps going", [](Tween& w) { w.SetLoops(-1, LoopType::Incremental); }, 52, 5.2f},
  };
  for (const auto& c : cases) {
    // Drops whatever the previous case left running, so each case starts with its own tween alone.
    Runtime::Reset();
    float v = 0;
    // Linear is set first, so a case that picks its own ease replaces it.
    Tween w = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0).SetEase(Ease::Linear);
    c.configure(w);
    host.Step(c.frames);
    EXPECT_NEAR(v, c.expected, 1e-4) << c.name;
    // The setter writes to v, which dies at the end of this pass, so an endless tween must be
    // stopped here.
    w.Kill();
  }
}

TEST_F(Tweening, AwaitingFinishesOnCompletionAndOnKill) {
  Tween a = Tweens::Scale(t, 2.0f, 0.5);
  Tween b = Tweens::LocalMove(t, {5, 5, 5}, 10);
  bool aDone = false, bDone = false;
  // The tween is copied into the coroutine's frame, but the flag is a reference and has to outlive
  // the task.
  auto wait = [](Tween w, bool& flag) -> Task<void> {
    co_await w.AwaitCompletion();
    flag = true;
  };
  Task<void> ta = wait(a, aDone);
  Task<void> tb = wait(b, bDone);
  host.Step(4);
  EXPECT_FALSE(aDone);
  host.Step(1);
  EXPECT_TRUE(aDone);
  EXPECT_FLOAT_EQ(t->localScale().x, 2);
  EXPECT_FALSE(bDone);
  b.Kill();
  // No frame is stepped after Kill, so the waiter must have been resumed inside the call itself.
  EXPECT_TRUE(bDone) << "a killed tween releases its waiters";
  EXPECT_FALSE(b.IsComplete());
  EXPECT_TRUE(Tween(b).AwaitCompletion().IsCompleted()) << "awaiting a finished tween does not wait";
}

// Plays a pop-in from a component routine and records when it ends.
class Popper : public Component {
  KL_COMPONENT(Popper, Component)

 public:
  bool done = false;
  void Start() override {
    // The routine captures this, so it must not run on after the component is gone; the test below
    // destroys the object in mid-tween.
    StartRoutine([this]() -> Task<void> {
      co_await Tweens::Scale(transform(), 2.0f, 0.5).SetEase(Ease::OutBack).AwaitCompletion();
      done = true;
    });
  }
};

TEST_F(Tweening, RoutineAwaitsATweenAndDiesSafelyWithItsHost) {
  Popper* p = g->AddComponent<Popper>();
  // Five frames are just the 0.5 s of the tween, so Start and the tween's first advance must both
  // fall in the first frame.
  host.Step(5);
  EXPECT_TRUE(p->done);
  EXPECT_FLOAT_EQ(t->localScale().x, 2);

  GameObject* other = GameObject::Create("Other");
  Popper* q = other->AddComponent<Popper>();
  GameObject* bystander = GameObject::Create("Bystander");
  Tween keep = Tweens::Scale(bystander->transform(), 3.0f, 1);
  // Leaves the pop-in unfinished at 0.2 s of 0.5 s, so Destroy hits a routine that is still
  // waiting.
  host.Step(2);
  Destroy(other);
  EXPECT_NO_THROW(host.Step(10));
  // The bystander's 1 s tween has had 12 frames by now, so the other object's end did not stop it.
  EXPECT_FALSE(keep.IsActive());
  EXPECT_FLOAT_EQ(bystander->transform()->localScale().x, 3);
  (void)q;
}

TEST_F(Tweening, DestroyedTargetEndsQuietly) {
  int calls = 0;
  // Both callbacks share one counter, so a single zero proves that neither ran.
  Tween w = Tweens::LocalMove(t, {10, 0, 0}, 1).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
  bool done = false;
  // The lambda is called on the spot and its closure dies with this statement. It may therefore
  // capture nothing: the coroutine gets what it needs as parameters.
  Task<void> waiter = [](Tween tw, bool& flag) -> Task<void> {
    co_await tw.AwaitCompletion();
    flag = true;
  }(w, done);
  host.Step(3);
  Destroy(g);
  EXPECT_NO_THROW(host.Step(3));
  // The waiter is released even though the callbacks are skipped, otherwise it would hang on a
  // tween that cannot finish.
  EXPECT_TRUE(done);
  EXPECT_FALSE(w.IsActive());
  EXPECT_EQ(calls, 0) << "no callbacks into the dead object";
}

TEST_F(Tweening, KillCompleteAndKillByTarget) {
  Tween a = Tweens::LocalMove(t, {4, 0, 0}, 1);
  GameObject* other = GameObject::Create("Other");
  Tween b = Tweens::Scale(other->transform(), 3.0f, 1);
  host.Step(2);
  a.Complete();
  EXPECT_FLOAT_EQ(t->localPosition().x, 4) << "Complete jumps to the end";
  // Kill by target returns how many tweens it stopped and leaves the value where it was.
  EXPECT_EQ(Tweens::Kill(other->transform()), 1);
  EXPECT_FALSE(b.IsActive());
  const float held = other->transform()->localScale().x;
  host.Step(3);
  EXPECT_FLOAT_EQ(other->transform()->localScale().x, held) << "killed where it was";
  Tweens::Scale(t, 5.0f, 1);
  Tweens::Scale(other->transform(), 5.0f, 1);
  // Passing true moves the tweens to their end values first. The count is 2 because a and b have
  // already ended.
  EXPECT_EQ(Tweens::KillAll(true), 2);
  EXPECT_FLOAT_EQ(t->localScale().x, 5);
}

TEST_F(Tweening, TwoTweensOnOnePropertyRunSideBySide) {
  Tween first = Tweens::Scale(t, 2.0f, 1).SetEase(Ease::Linear);
  host.Step(5);
  Tween second = Tweens::Scale(t, 0.0f, 0.3).SetEase(Ease::Linear);
  host.Step(1);
  // The second tween takes its start on its first update, after the first tween has written 1.6 in
  // that frame, not the 1.5 seen when it was created. One of its three frames leaves 1.6 * 2 / 3.
  EXPECT_NEAR(t->localScale().x, 1.6f * 2 / 3, 1e-4) << "the newer tween places last in the frame";
  host.Step(2);
  EXPECT_FALSE(second.IsActive());
  EXPECT_TRUE(first.IsActive()) << "the first tween is not disturbed";
  host.Step(2);
  EXPECT_FLOAT_EQ(t->localScale().x, 2);
}

TEST_F(Tweening, SequenceOrdersAppendJoinInsertAndCallbacks) {
  std::vector<std::string> log;
  float a = 0, b = 0;
  Sequence s = Tweens::NewSequence();
  // Append puts a at 0..0.5 and Join starts b with it, at 0..1. The next append goes after the
  // longer of the two, so "cb" falls at 1.0, the interval runs to 1.5 and "end" sits there.
  // InsertCallback takes an absolute time and leaves the length alone.
  s.Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5).SetEase(Ease::Linear)
               .OnComplete([&] { log.push_back("a"); }))
      .Join(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0).SetEase(Ease::Linear)
                .OnComplete([&] { log.push_back("b"); }))
      .AppendCallback([&] { log.push_back("cb"); })
      .AppendInterval(0.5)
      .AppendCallback([&] { log.push_back("end"); })
      .InsertCallback(0.2, [&] { log.push_back("insert"); });
  s.OnComplete([&] { log.push_back("seq"); });
  EXPECT_DOUBLE_EQ(s.Duration(), 1.5);
  host.Step(3);
  EXPECT_NEAR(a, 0.6f, 1e-4);
  EXPECT_NEAR(b, 0.3f, 1e-4) << "joined tween starts with the appended one";
  host.Step(12);
  // At 1.0 the tween's own callback comes before the sequence's "cb", and at 1.5 "end" comes
  // before the sequence's completion.
  EXPECT_EQ(log, (std::vector<std::string>{"insert", "a", "b", "cb", "end", "seq"}));
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Tweening, PunchShakeJumpAndPathEndWhereExpected) {
  t->setPosition({1, 1, 0});
  Tween p = Tweens::PunchPosition(t, {1, 0, 0}, 1, 4, 0.5f);
  host.Step(1);
  EXPECT_GT(t->localPosition().x, 1.5f) << "first swing goes along the punch";
  host.Step(9);
  EXPECT_NEAR(t->localPosition().x, 1, 1e-5) << "punch ends at the start";

  Tweens::ShakeScale(t, 1, {0.5f, 0.5f, 0.5f}, 10);
  host.Step(10);
  EXPECT_NEAR(t->localScale().x, 1, 1e-5);

  Tween j = Tweens::Jump(t, {5, 1, 0}, 2, 2, 1);
  host.Step(2);
  // Two hops share 1 s, so 0.2 s is 0.4 of the first hop. Its arc of height 2 gives 2 * 4 * 0.4 *
  // 0.6 = 1.92 above the ground line at 1.
  EXPECT_NEAR(t->position().y, 1 + 2 * 4 * 0.4f * 0.6f, 1e-4) << "mid-hop";
  host.Step(8);
  EXPECT_NEAR(t->position().x, 5, 1e-5);
  EXPECT_NEAR(t->position().y, 1, 1e-5);

  t->setPosition({0, 0, 0});
  // The path starts at the current position, so its length is 2 + 2 and half of it ends at the
  // corner (2, 0).
  Tweens::Path(t, {{2, 0, 0}, {2, 2, 0}}, 1);
  host.Step(5);
  EXPECT_NEAR(t->position().x, 2, 1e-4);
  EXPECT_NEAR(t->position().y, 0, 1e-4) << "halfway along the path's length";
  host.Step(5);
  EXPECT_NEAR(t->position().y, 2, 1e-5);
}

TEST_F(Tweening, RotationsTakeTheShortWayUnlessAskedOtherwise) {
  t->setLocalEulerAngles({0, 0, 350});
  // From 350 to 10 is 20 degrees through 360, so half way is 0; the long way would pass 180.
  Tweens::LocalRotate(t, {0, 0, 10}, 1).SetEase(Ease::Linear);
  host.Step(5);
  EXPECT_NEAR(t->localEulerAngles().z, 0, 1e-3);
  host.Step(5);
  Tweens::LocalRotateQuaternion(t, EulerToQuaternion({0, 0, 90}), 1);
  host.Step(10);
  EXPECT_NEAR(t->localEulerAngles().z, 90, 1e-3);
}

TEST_F(Tweening, FreshEngineDropsOldTweens) {
  float v = 0;
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 10);
  host.Step(2);
  EXPECT_EQ(Tweens::ActiveCount(), 1u);
  Runtime::Reset();
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Tweening, ThrowingSetterStopsOnlyThatTween) {
  float ok = 0;
  // The exception must stay inside the step: it ends this tween, and the one created after it
  // still reaches 1.
  Tween bad = Tweens::To([] { return 0.0f; }, [](float) { throw MissingReferenceError("gone"); }, 1.0f, 1);
  Tweens::To([&] { return ok; }, [&](float x) { ok = x; }, 1.0f, 1);
  EXPECT_NO_THROW(host.Step(10));
  EXPECT_FALSE(bad.IsActive());
  EXPECT_FLOAT_EQ(ok, 1);
}

}  // namespace

namespace {

TEST_F(Tweening, SequenceSkipsAChildWhoseTargetIsGone) {
  GameObject* doomed = GameObject::Create("Doomed");
  std::vector<std::string> log;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::LocalMove(doomed->transform(), {1, 0, 0}, 0.5))
      .Append(Tweens::LocalMove(t, {2, 0, 0}, 0.5).SetEase(Ease::Linear))
      .AppendCallback([&] { log.push_back("end"); });
  // Stops at 0.2 s, inside the first child's half second, so the target vanishes while its tween
  // is running.
  host.Step(2);
  Destroy(doomed);
  EXPECT_NO_THROW(host.Step(8));
  // The sequence keeps its timetable without the lost child: the second move still fills 0.5..1.0
  // and "end" comes at 1.0, the tenth frame.
  EXPECT_FLOAT_EQ(t->localPosition().x, 2);
  EXPECT_EQ(log, std::vector<std::string>{"end"});
  EXPECT_FALSE(s.IsActive());
}

}  // namespace
