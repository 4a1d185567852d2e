// A window that stays open beside another: placed where the screen has room for both, so the
// owner's controls that the user works with stay in view.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace modBeside {

// The gap left between the two windows' frames.
inline constexpr int kGap = 8;

// The top-left corner of a window of the given outer size beside its owner (the owner's outer
// frame) on a screen whose area for windows is available: right of the owner, else left of it;
// where neither side has room, against the screen's right or left edge, whichever leaves
// keepClear (the owner's controls the user works with) uncovered, or else the one that covers
// less of it. Level with the owner's top, and always inside the area as far as it fits.
QPoint BesidePosition(const QRect& available, const QRect& owner, const QRect& keepClear,
                      QSize outer);

// Moves the window there, beside a visible owner on the owner's screen; keepClear is in global
// coordinates.
void PlaceBeside(QWidget* window, const QWidget* owner, const QRect& keepClear);

} // namespace modBeside
