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
