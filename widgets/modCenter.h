#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace modCenter {

// The top-left corner that places a window of the given outer size on a screen: horizontally
// centred, vertically 2.5 % of the screen height above the centre. Single-precision like the
// placement it reproduces, rounded to the nearest pixel; negative for a window larger than the
// screen.
QPoint CenteredPosition(QSize screen, QSize outer);

// The frame a window manager typically puts round a fixed dialog: a 3-pixel border and a
// 26-pixel caption. Used until the real frame is known.
inline constexpr QSize kTypicalFrame{6, 32};

// Where a window of the given outer size goes on a screen with that geometry (its offset in
// the virtual desktop included): CenteredPosition from the screen's corner, but never above or
// left of the area the desktop leaves to windows, so that a window larger than a small screen
// keeps its title bar and menu within reach.
QPoint PlacementOn(const QRect& screen, const QRect& available, QSize outer);

// Resizes a window so that, with its frame, it takes the given outer size.
void SetOuterSize(QWidget* window, QSize outer);

// Moves the window there on its screen; its size does not change.
void CenterOnScreen(QWidget* window);

} // namespace modCenter
