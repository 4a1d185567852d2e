// The monitors as the screen readers see them: rectangles of device pixels in the coordinates of
// the virtual screen. Qt keeps each screen's origin in device pixels and scales only its size
// and the positions inside it, so a logical point maps to a device pixel through its screen.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QScreen;

namespace Monitors {

// The screen's rectangle in device pixels.
QRect DeviceRect(const QScreen* screen);
// Every monitor's rectangle in device pixels.
QList<QRect> DeviceRects();
// A logical position (QCursor, window geometry) as a device pixel, and back; a point on no
// screen is taken as it is.
QPoint ToDevice(QPoint logical);
QPoint ToLogical(QPoint device);
// The screen showing this device pixel, else the primary screen.
QScreen* ScreenAtDevice(QPoint device);

} // namespace Monitors
