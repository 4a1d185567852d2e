// The crosshair the user drags over the screen: a picture in the capture window and the mouse
// pointer while a capture runs.
#pragma once

#include <QCursor>
#include <QImage>

namespace Crosshair {

// The crosshair at 32 x 32 or 16 x 16 pixels, transparent outside the ring.
QImage Image(int size);
// The pointer made from it, its hotspot at the centre; at a device pixel ratio above 1 the 32 x 32
// picture is enlarged square by square, so it keeps its look.
QCursor Cursor(qreal devicePixelRatio = 1);

} // namespace Crosshair
