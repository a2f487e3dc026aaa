// The local date-time of a moment of the system clock, as Now() reads it: for the callers that keep the clock's
// raw moment and read it as a date later (the trace's memory of its last lines).
#pragma once

#include <ctime>

#include "foundation/KELTypes.h"

namespace kel {

// The moment of CLOCK_REALTIME as a local date-time to the millisecond (Now() is this of the moment it is called);
// 0 when it cannot be converted.
TDateTime DateHeureDepuisInstant(const struct timespec& Instant);

}  // namespace kel
