/*
 * Keeps Recorder's one KL_REGISTER line out of the shared header.
 */
#include "recorder.h"

KL_REGISTER(testing_support::Recorder)
