/*
 * Checks that the queue holds callbacks until a BeginFrame run and then calls them in the order
 * they were posted. Creating a queue is enough to have it run each frame, and destroying it ends
 * that.
 */
#include "engine/device/main_thread_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(MainThreadQueue, RunsPostedCallbacksAtTheNextFrameInOrder) {
  MainThreadQueue queue;
  std::vector<int> seen;
  queue.Post([&] {
    seen.push_back(1);
    queue.Post([&] { seen.push_back(3); });  // posted during a run: next frame
  });
  queue.Post([&] { seen.push_back(2); });
  EXPECT_TRUE(seen.empty());
  FrameHooks::Run(FramePhase::BeginFrame);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  FrameHooks::Run(FramePhase::BeginFrame);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, CallbacksPostedFromAWorkerRunOnTheMainThread) {
  MainThreadQueue queue;
  std::thread::id ranOn;
  // The join makes sure the post has happened before the count is read.
  std::thread([&] { queue.Post([&] { ranOn = std::this_thread::get_id(); }); }).join();
  EXPECT_EQ(queue.PendingCount(), 1u);
  FrameHooks::Run(FramePhase::BeginFrame);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(MainThreadQueue, ADestroyedQueueIsNoLongerRun) {
  int runs = 0;
  {
    MainThreadQueue queue;
    // Still waiting when the queue goes, so it is dropped and not run late.
    queue.Post([&] { ++runs; });
  }
  FrameHooks::Run(FramePhase::BeginFrame);
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace engine
