// The real pointer and keyboard of the X server, driven with xdotool as a user's hand would.
#pragma once

#include <QPoint>
#include <QStringList>

bool HaveXdotool();

// Runs xdotool with these arguments; true when it did everything they ask. Bounded: a run that
// hangs is ended and counts as failed.
bool Xdotool(const QStringList& args);

// The arguments that move the pointer to a position of the root window in device pixels.
QStringList XdotoolMove(QPoint device);

// Releases, at the end of its scope, every pointer button pressed with "mousedown" and not yet
// released with "mouseup": a failed check between the two returns at once, and the button
// would stay held on the X server for every test after this one.
class XdotoolButtonsReleased {
public:
    XdotoolButtonsReleased() = default;
    ~XdotoolButtonsReleased();
    XdotoolButtonsReleased(const XdotoolButtonsReleased&) = delete;
    XdotoolButtonsReleased& operator=(const XdotoolButtonsReleased&) = delete;
};
