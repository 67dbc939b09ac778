/*
 * Checks that a coroutine awaiting a CompletionSource stays suspended until SetResult, which
 * finishes it before returning: 41 goes in, 42 comes out.
 */
#include <gtest/gtest.h>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"

namespace {
engine::Task<int> AddLater(engine::CompletionSource<int>& src) {
  int v = co_await src.GetTask();
  co_return v + 1;
}
}  // namespace

TEST(TaskSmoke, CompletionSourceResumesWaiter) {
  engine::CompletionSource<int> src;
  auto t = AddLater(src);
  EXPECT_FALSE(t.IsCompleted());
  src.SetResult(41);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.Result(), 42);
}
