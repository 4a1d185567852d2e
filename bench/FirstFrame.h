// Ends a start-up benchmark at the moment the user sees the window: one event-loop turn after the
// first paint, when the painted frame has been handed to the window system. The moment goes to
// standard output as CLOCK_MONOTONIC nanoseconds; a second line gives the nanoseconds from this
// call, made as soon as the application object exists, to the first event of any widget (what a
// program does before it builds anything). The process ends there without tearing anything
// down, so no clean-up is counted.
#pragma once

class QApplication;

namespace bench {
void ReportFirstFrame(QApplication& app);
}
