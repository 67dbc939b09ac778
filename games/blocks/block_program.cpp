/*
 * Walks a chain of blocks as coroutines, handing plain blocks to the executor's step and expanding
 * loop blocks in place. RunProgram guards the run with the executor's flag and enters RunChain at
 * the start block. RunChain and RunLoop call each other, so loops can nest, and a false result
 * unwinds through every level.
 */
#include "games/blocks/block_program.h"

#include <algorithm>
#include <string>

#include "engine/async/awaitables.h"
#include "engine/time/time.h"

#include "engine/core/log.h"
#include "games/blocks/block_links.h"
#include "games/blocks/loop_block.h"

namespace games::blocks {
namespace {

engine::Task<bool> RunLoop(engine::Ref<LoopBlock> loop, const BlockStep& step) {
  for (int i = 0; loop && i < loop->loopCount; ++i) {
    // An inner chain emptied during the run ends the loop as a success, so the blocks after the
    // loop still run.
    if (!loop->hasInnerBlocks()) co_return true;
    if (!co_await RunChain(loop->firstInnerBlock(), step)) co_return false;
  }
  co_return true;
}

}  // namespace

// The step is taken by reference and used again after suspensions, so the caller must keep it
// alive until the task ends.
engine::Task<bool> RunChain(engine::Ref<ActionBlock> first, const BlockStep& step) {
  engine::Ref<ActionBlock> block = first;
  while (ActionBlock* b = block.get()) {
    bool ok = true;
    if (b->blockAction == ActionBlock::Action::Loop) {
      engine::Ref<LoopBlock> loop(dynamic_cast<LoopBlock*>(b));
      if (!loop) {
        engine::Log::Error("Block program: a loop block \"" + b->name() + "\" has no loop; the run stops");
        co_return false;
      }
      ok = co_await RunLoop(loop, step);
    } else {
      ok = co_await step(b->blockAction);
    }
    if (!ok) co_return false;
    // The step may have taken many frames, so the pointer is fetched again; a block that has gone
    // meanwhile ends the chain without an error.
    b = block.get();
    block = b && b->hasNextBlock() ? b->nextBlock() : nullptr;
  }
  co_return true;
}

engine::Task<void> RunProgram(bool& isPlaying, const BlockStep& step, const char* executor) {
  if (isPlaying) co_return;
  StartBlock* start = StartBlock::Instance().get();
  if (!start) {
    engine::Log::Error(std::string(executor) + ": the level has no start block");
    co_return;
  }
  isPlaying = true;
  if (start->hasActionBlocks()) co_await RunChain(start->firstBlock(), step);
  isPlaying = false;
}

engine::Task<void> Glide(engine::Ref<engine::Transform> t, engine::Vector3 start, engine::Vector3 end, float seconds) {
  float elapsed = 0;
  do {
    elapsed += static_cast<float>(engine::Time::deltaTime());
    // Clamping puts the last step exactly on the end: over 1 second with frames of 0.4, k is 0.4,
    // 0.8, then 1. Zero seconds gives 1 at once.
    const float k = seconds > 0 ? std::clamp(elapsed / seconds, 0.0f, 1.0f) : 1.0f;
    if (!t) co_return;
    t->setPosition(start + (end - start) * k);
    co_await engine::NextFrame();
  } while (elapsed < seconds);
}

void LogUnsupportedBlock(const char* executor, ActionBlock::Action action) {
  engine::Log::Error(std::string(executor) + ": block kind " + std::to_string(static_cast<int>(action)) +
                     " is not supported here; the run stops");
}

}  // namespace games::blocks
