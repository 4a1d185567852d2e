#include "Crosshair.h"

#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace Crosshair {

namespace {
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kLightGrey = 0xFFDDDDDD;
constexpr QRgb kDarkRed = 0xFFAA0000;
constexpr QRgb kPaleYellow = 0xFFFFFFC0;
} // namespace

QImage Image(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const int c = size / 2;
    // Radii in pixels: a ring a third of the radius thick, a black pixel on each of its edges.
    const double outer = size / 2.0 - 0.5;
    const double inner = outer * 0.62;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x - c, y - c);
            if (d > outer || d < inner - 1.0)
                continue;
            QRgb colour = (x - c) + (y - c) < 0 ? kWhite : kLightGrey;
            if (d > outer - 1.0 || d < inner)
                colour = kBlack;
            image.setPixel(x, y, colour);
        }
    }
    // Thin lines through the centre across the whole ring.
    for (int i = 0; i < size; ++i) {
        if (std::abs(i - c) <= outer) {
            image.setPixel(i, c, kBlack);
            image.setPixel(c, i, kBlack);
        }
    }
    // The aiming dot: 3 x 3 dark red at the hotspot, edged in pale yellow (1 x 1 at 16 x 16).
    const int dot = size >= 32 ? 1 : 0;
    for (int y = c - dot - 1; y <= c + dot + 1; ++y)
        for (int x = c - dot - 1; x <= c + dot + 1; ++x) {
            const bool edge = std::abs(x - c) > dot || std::abs(y - c) > dot;
            image.setPixel(x, y, edge ? kPaleYellow : kDarkRed);
        }
    return image;
}

QCursor Cursor(qreal devicePixelRatio) {
    const int size = static_cast<int>(std::lround(32 * std::max<qreal>(devicePixelRatio, 1)));
    QPixmap pixmap = QPixmap::fromImage(
        Image(32).scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(size / 32.0);
    // The X server takes the hotspot as it is, in the picture's own pixels.
    return QCursor(pixmap, size / 2, size / 2);
}

} // namespace Crosshair
