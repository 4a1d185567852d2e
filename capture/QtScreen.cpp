/*
 * Reads the pointer and pixels through Qt, with Monitors translating between Qt's logical
 * positions and device pixels. Pixel reads a one-pixel Area and packs it with red in the low byte.
 * Area starts from black and, for each screen that overlaps the requested device rectangle, paints
 * the matching cut-out of a grab of that screen. Pixels on no screen therefore stay black.
 */
#include "QtScreen.h"

#include "Monitors.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <cmath>

QPoint QtScreen::PointerPos() {
    return Monitors::ToDevice(QCursor::pos());
}

void QtScreen::MovePointer(QPoint point) {
    QCursor::setPos(Monitors::ToLogical(point));
}

quillmere::ColorValue QtScreen::Pixel(QPoint point) {
    const QImage one = Area(QRect(point, QSize(1, 1)));
    const QRgb rgb = one.pixel(0, 0);
    return static_cast<quillmere::ColorValue>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

QImage QtScreen::Area(const QRect& rect) {
    QImage out(rect.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter painter(&out);
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect device = Monitors::DeviceRect(screen);
        const QRect part = rect.intersected(device);
        if (part.isEmpty())
            continue;
        // Qt grabs whole logical pixels; the grab comes back in device pixels, from which the
        // part is cut.
        const qreal dpr = screen->devicePixelRatio();
        const QPoint local = part.topLeft() - device.topLeft();
        const int lx = static_cast<int>(std::floor(local.x() / dpr));
        const int ly = static_cast<int>(std::floor(local.y() / dpr));
        // Example: at ratio 1.5, a part from local x 4 that is 3 pixels wide covers device 4 to 6,
        // logical floor(4 / 1.5) = 2 up to ceil(7 / 1.5) = 5, so lw is 3.
        const int lw = static_cast<int>(std::ceil((local.x() + part.width()) / dpr)) - lx;
        const int lh = static_cast<int>(std::ceil((local.y() + part.height()) / dpr)) - ly;
        QImage shot = screen->grabWindow(0, lx, ly, lw, lh).toImage();
        // With the ratio reset, drawImage copies the grab's pixels one for one instead of
        // shrinking them to logical size.
        shot.setDevicePixelRatio(1);
        // The device pixels the grab holds per logical pixel; a zero-width request falls back to
        // 1.
        const qreal scale = lw > 0 ? shot.width() / static_cast<qreal>(lw) : 1;
        // Continuing the example, the grab starts at device x 2 * 1.5 = 3, so the part begins at x
        // 1 in the grab.
        const QPoint from(static_cast<int>(std::lround(local.x() - lx * scale)),
                          static_cast<int>(std::lround(local.y() - ly * scale)));
        painter.drawImage(part.topLeft() - rect.topLeft(), shot, QRect(from, part.size()));
    }
    return out;
}
