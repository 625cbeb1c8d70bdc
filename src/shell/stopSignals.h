#pragma once

namespace curavel {

// SIGTERM and SIGINT ask a run to end: the loops check after each tick and end as if the
// run were over, so the record is saved and the usual output written. A window asleep is
// woken for it (SDL_QUIT is pushed), so an idle one ends at once too.
void catchStopSignals();
// The signal that asked, 0 while none has.
int stopSignal();

}  // namespace curavel
