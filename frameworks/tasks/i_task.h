#pragma once
// What a sequencer asks a task game before it may be left: the one interface both sequencers
// judge a game by, so a task game can run under the task sequence too.
#include "frameworks/sequencers/i_task.h"

namespace frameworks::tasks {

using ITask = frameworks::sequencers::ITask;

}  // namespace frameworks::tasks
