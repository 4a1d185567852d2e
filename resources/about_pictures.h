// The pictures of the about box and the credits, drawn with QPainter like the others.
#pragma once

#include <QPixmap>

namespace pictures {
// 450 x 320: a draped blue-and-white backdrop, the product name across the top and
// "Version 1.00" below it on the right.
QPixmap AboutBackdrop();
// 32 x 33: a small blue globe on the credits' navy.
QPixmap CreditsGlobe();
} // namespace pictures
