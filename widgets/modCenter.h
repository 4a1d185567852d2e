#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace modCenter {

// The top-left corner that places a window of the given outer size on a screen: horizontally
// centred, vertically 2.5 % of the screen height above the centre. Single-precision like the
// placement it reproduces, rounded to the nearest pixel, never clamped.
QPoint CenteredPosition(QSize screen, QSize outer);

// The frame a window manager typically puts round a fixed dialog: a 3-pixel border and a
// 26-pixel caption. Used until the real frame is known.
inline constexpr QSize kTypicalFrame{6, 32};

// Resizes a window so that, with its frame, it takes the given outer size.
void SetOuterSize(QWidget* window, QSize outer);

// Moves the window there on its screen; its size does not change.
void CenterOnScreen(QWidget* window);

} // namespace modCenter
