#pragma once
// Running a block program: the chain from a block on, one block after the other, each follower
// read when the block before it has finished (so the chain may change while it runs), loops
// repeating their inner chain with the count read afresh before every repetition.
#include <functional>

#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "games/blocks/action_block.h"

namespace games::blocks {

// Runs one plain block; false stops the whole run.
using BlockStep = std::function<engine::Task<bool>(ActionBlock::Action)>;

// False when a step stopped the run.
engine::Task<bool> RunChain(engine::Ref<ActionBlock> first, const BlockStep& step);

// The start block's program under an executor's `isPlaying` flag; a run already under way, or a
// level without a start block, starts nothing.
engine::Task<void> RunProgram(bool& isPlaying, const BlockStep& step, const char* executor);

// Moves `t` from `start` to `end` over `seconds` of game time in whole frames, ending exactly on
// `end`; the first step is taken in the calling frame.
engine::Task<void> Glide(engine::Ref<engine::Transform> t, engine::Vector3 start, engine::Vector3 end, float seconds);

// Logs a block the executor cannot run; the run ends there.
void LogUnsupportedBlock(const char* executor, ActionBlock::Action action);

}  // namespace games::blocks
