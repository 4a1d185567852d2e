// Ends a start-up benchmark at the moment the user sees the window: one event-loop turn after the
// first paint, when the painted frame has been handed to the window system. The moment goes to
// standard output as CLOCK_MONOTONIC nanoseconds, and the process ends there without tearing
// anything down, so no clean-up is counted.
#pragma once

class QApplication;

namespace bench {
void ReportFirstFrame(QApplication& app);
}
