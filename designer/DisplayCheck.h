// Whether there is a display to show the window on, asked before the application object is
// made: without one Qt ends the program with an abort and a core dump, where one plain line and
// a status of the program's own tell the user what is missing.
#pragma once

#include <QString>

namespace DisplayCheck {

inline constexpr int kNoDisplay = 1;

// True when the window system Qt is going to use can be reached: an X server at the display
// given with -display or in DISPLAY, or a Wayland compositor at WAYLAND_DISPLAY; or when
// -platform or QT_QPA_PLATFORM names a platform that needs neither (offscreen, vnc ...), which
// is then Qt's to start. The platform and display are the command line's, empty where not given.
bool Found(const QString& platform, const QString& display);

// The line that says so, for standard error.
QString Message();

} // namespace DisplayCheck
