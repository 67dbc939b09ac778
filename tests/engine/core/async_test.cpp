/*
 * Checks how coroutine tasks start, wait, fail and end when the host's frames drive them. A task
 * runs to its first wait as soon as it is called; later frames resume it, and tests count those
 * frames to pin down the timing. Other tests cover who receives an exception, how routines end
 * with the component that owns them, and how cancelled or destroyed tasks behave. The last two use
 * a completion source and a shared pointer to check shared results and ownership.
 */
#include <gtest/gtest.h>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/scene/async_operation.h"
#include "recorder.h"

using namespace engine;
using testing_support::Recorder;

namespace {

class Async : public ::testing::Test {
 protected:
  HeadlessHost host{"", 0.1};
};

// The log is held by reference across the waits, so it must outlive the task.
Task<int> Steps(std::vector<std::string>& log) {
  log.push_back("begin");
  co_await NextFrame();
  log.push_back("frame");
  co_await WaitForSeconds(1.0);
  log.push_back("seconds");
  co_return 7;
}

TEST_F(Async, TaskStartsEagerlyAndResumesOnFrames) {
  std::vector<std::string> log;
  Task<int> t = Steps(log);
  EXPECT_EQ(log, std::vector<std::string>{"begin"}) << "runs to its first wait before returning";
  host.Step();
  EXPECT_EQ(log.back(), "frame");
  // The one-second wait began in the previous step, so it needs ten further frames: nine here and
  // the one below.
  host.Step(9);
  EXPECT_FALSE(t.IsCompleted()) << "0.9 s of game time so far";
  host.Step();
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.Result(), 7);
}

struct WaitCase {
  const char* name;
  // Builds the task on demand, so its wait begins after the case's time scale is set. The
  // durations are passed as parameters, which are kept in the coroutine's frame.
  std::function<Task<void>()> make;
  double timeScale;
  int framesUntilDone;  // at 0.1 s a frame; -1: still waiting after 50 frames
};

TEST_F(Async, WaitsOnTheSimulatedClock) {
  std::vector<WaitCase> cases = {
      {"game seconds", [] { return [](double s) -> Task<void> { co_await WaitForSeconds(s); }(0.5); }, 1, 5},
      {"game seconds at scale 0", [] { return [](double s) -> Task<void> { co_await WaitForSeconds(s); }(0.5); }, 0, -1},
      {"game seconds at scale 2", [] { return [](double s) -> Task<void> { co_await WaitForSeconds(s); }(1.0); }, 2, 5},
      {"real milliseconds at scale 0", [] { return [](int64_t ms) -> Task<void> { co_await Delay(ms); }(300); }, 0, 3},
      {"three frames", [] { return []() -> Task<void> { co_await Frames(3); }(); }, 1, 3},
  };
  for (const auto& c : cases) {
    // Clears what the previous case left behind; the case at scale 0 never finishes its wait.
    Runtime::Reset();
    Time::setTimeScale(c.timeScale);
    Task<void> t = c.make();
    int done = -1;
    // Counts the frame in which the task completes. At scale 2 a frame is 0.2 s of game time, so
    // 1.0 s takes 5 frames; at scale 0 game time stands still, while 300 ms of real time still
    // pass in 3 frames.
    for (int f = 1; f <= 50 && done < 0; ++f) {
      host.Step();
      if (t.IsCompleted()) done = f;
    }
    EXPECT_EQ(done, c.framesUntilDone) << c.name;
  }
}

TEST_F(Async, WaitUntilPollsOncePerFrameAndSkipsWhenAlreadyTrue) {
  int polls = 0;
  bool flag = false;
  auto t = [&]() -> Task<void> {
    co_await WaitUntil([&] {
      ++polls;
      return flag;
    });
  }();
  // Creating the task may already poll, so the per-frame count is taken relative to this value.
  int afterCreate = polls;
  host.Step(3);
  EXPECT_EQ(polls, afterCreate + 3);
  flag = true;
  host.Step();
  EXPECT_TRUE(t.IsCompleted());
  auto ready = [&]() -> Task<void> { co_await WaitUntil([] { return true; }); }();
  EXPECT_TRUE(ready.IsCompleted());
}

TEST_F(Async, AwaitingAFaultedTaskRethrowsAndForgottenFaultsAreLogged) {
  LogCapture log;
  auto failing = []() -> Task<int> {
    co_await NextFrame();
    throw std::runtime_error("bad reply");
  };
  auto outer = [&]() -> Task<std::string> {
    try {
      co_await failing();
    } catch (const std::exception& e) {
      co_return std::string("caught ") + e.what();
    }
    co_return "none";
  }();
  // A second task fails in the same way with nobody awaiting it, so its exception goes to the log
  // while the first one's reaches the catch above.
  failing().Forget();
  host.Step();
  ASSERT_TRUE(outer.IsCompleted());
  EXPECT_EQ(outer.Result(), "caught bad reply");
  EXPECT_TRUE(log.Contains("Unhandled exception in task: bad reply"));
}

TEST_F(Async, MissingReferenceEndsOnlyTheProcedureThatUsedIt) {
  LogCapture log;
  GameObject* g = GameObject::Create("Target");
  Ref<GameObject> ref(g);
  bool after = false;
  // The reference is passed as a parameter so that it lives in the coroutine's frame and is still
  // there after the wait.
  [](Ref<GameObject> r, bool& reached) -> Task<void> {
    co_await NextFrame();
    r->SetActive(false);  // destroyed meanwhile
    reached = true;
  }(ref, after).Forget();
  int other = 0;
  auto survivor = [&]() -> Task<void> {
    co_await Frames(2);
    other = 1;
  }();
  // Destroyed before the first frame, so the task resumes with a reference to a dead object and
  // ends at the SetActive call.
  DestroyImmediate(g);
  host.Step(2);
  EXPECT_FALSE(after);
  EXPECT_EQ(other, 1);
  EXPECT_TRUE(log.ContainsSubstring("Unhandled exception in task: The object of type has been destroyed"));
}

TEST_F(Async, RoutinesStopWithTheirComponentIncludingAwaitedChildren) {
  GameObject* g = GameObject::Create("Host");
  auto* r = g->AddComponent<Recorder>();
  int ticks = 0, childTicks = 0;
  auto child = [&]() -> Task<void> {
    for (;;) {
      co_await NextFrame();
      ++childTicks;
    }
  };
  // The routine spends its life inside the child, so the child's tick count shows whether both
  // have stopped.
  r->StartRoutine([&]() -> Task<void> {
    ++ticks;
    co_await child();
  });
  host.Step(3);
  EXPECT_EQ(childTicks, 3);
  g->SetActive(false);
  host.Step(3);
  EXPECT_EQ(childTicks, 3) << "the awaited child stops with the routine";
  EXPECT_EQ(r->RunningRoutineCount(), 0u);
  // Captured from here on, so the single line counted below comes from the refused start on an
  // inactive object.
  LogCapture log;
  EXPECT_FALSE(r->StartRoutine([]() -> Task<void> { co_return; }));
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(Async, RoutineThatDisablesItsOwnerEndsAtItsNextWait) {
  GameObject* g = GameObject::Create("Host");
  auto* r = g->AddComponent<Recorder>();
  int after = 0;
  r->StartRoutine([&, r]() -> Task<void> {
    co_await NextFrame();
    r->setEnabled(false);
    ++after;  // the current step runs to its end
    co_await NextFrame();
    ++after;
  });
  // The first frame disables the owner and raises the count to 1; the remaining three must not get
  // past the second wait.
  host.Step(4);
  EXPECT_EQ(after, 1);
}

TEST_F(Async, CancellationTokenEndsAWaitWithCancellation) {
  CancellationSource cts;
  bool cancelled = false;
  auto t = [&]() -> Task<void> {
    try {
      // 10000 ms would take a hundred frames, so an end after three comes from the cancellation.
      co_await Delay(10000, cts.Token());
    } catch (const OperationCanceledError&) {
      cancelled = true;
    }
  }();
  host.Step(2);
  cts.Cancel();
  host.Step();
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(t.IsCompleted());
}

TEST_F(Async, DestroyedWaitingTaskIsNeverResumed) {
  int resumed = 0;
  {
    auto t = [&]() -> Task<void> {
      co_await NextFrame();
      ++resumed;
    }();
    // Destroyed while it still waits for a frame; the steps below must not touch the freed
    // coroutine.
    t.Destroy();
  }
  host.Step(2);
  EXPECT_EQ(resumed, 0);
}

}  // namespace

namespace {
TEST(CompletionSourceTest, CopiesShareOneResultAndResumeTheWaiterOnce) {
  engine::HeadlessHost host;
  engine::CompletionSource<std::string> src;
  int resumed = 0;
  // Parameters, not captures: a coroutine lambda's closure dies before it resumes.
  auto t = [](engine::CompletionSource<std::string>& s, int& n) -> engine::Task<std::string> {
    std::string v = co_await s.GetTask();
    ++n;
    co_return v + "!";
  }(src, resumed);
  {
    auto copy = src;
    // Resumes the waiter without a host frame: no step is run before the task is checked.
    copy.SetResult("x");
    copy.SetResult("y");  // a second result is ignored
  }
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.Result(), "x!");
  EXPECT_EQ(resumed, 1);
}
}  // namespace

namespace {
// A shared_ptr held by the coroutine stays counted correctly across a wait on a pointer-capturing
// predicate (a by-value capture of the shared_ptr is refused at compile time).
TEST(AwaitedPredicates, PointerCapturesKeepOwnershipIntact) {
  engine::HeadlessHost host;
  auto flag = std::make_shared<bool>(false);
  std::weak_ptr<bool> watch = flag;
  auto t = [](std::shared_ptr<bool> f) -> engine::Task<void> {
    // The raw pointer stays valid during the wait because the parameter f, kept in the coroutine's
    // frame, owns the bool.
    const bool* raw = f.get();
    co_await engine::WaitUntil([raw] { return *raw; });
  }(flag);
  host.Step();
  *flag = true;
  host.Step();
  ASSERT_TRUE(t.IsCompleted());
  // Replacing the task releases the finished coroutine and its shared_ptr. A count other than 1
  // would mean a reference was lost or leaked on the way.
  t = engine::Task<void>();
  EXPECT_EQ(watch.use_count(), 1) << "only the test holds it now";
}
}  // namespace
