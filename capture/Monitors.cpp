/*
 * Converts between Qt's logical positions and device pixels of the virtual screen, one screen at a
 * time. A screen's device rectangle keeps its geometry's top-left and scales only the size by the
 * device pixel ratio. Each conversion finds the screen that holds the point, takes the offset from
 * that origin, scales it and adds the origin back. ToLogical checks containment again because
 * ScreenAtDevice falls back to the primary screen.
 */
#include "Monitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace Monitors {

namespace {
QScreen* ScreenAtLogical(QPoint logical) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().contains(logical))
            return screen;
    return nullptr;
}

// Example: at ratio 1.5, device offsets 3 and 4 both give logical 2 (2.0 and 2.67 floored), so
// every device pixel of a scaled logical pixel maps back to it.
int FloorDiv(int value, qreal ratio) {
    return static_cast<int>(std::floor(value / ratio));
}
} // namespace

QRect DeviceRect(const QScreen* screen) {
    const QRect g = screen->geometry();
    const qreal dpr = screen->devicePixelRatio();
    // Example: a 1920 x 1080 geometry at (1920, 0) and ratio 1.5 gives 2880 x 1620 at (1920, 0).
    return {g.topLeft(), QSize(static_cast<int>(std::lround(g.width() * dpr)),
                               static_cast<int>(std::lround(g.height() * dpr)))};
}

QList<QRect> DeviceRects() {
    QList<QRect> rects;
    if (!qGuiApp)
        return rects;
    for (const QScreen* screen : QGuiApplication::screens())
        rects.append(DeviceRect(screen));
    return rects;
}

QPoint ToDevice(QPoint logical) {
    const QScreen* screen = ScreenAtLogical(logical);
    if (!screen)
        return logical;
    const QPoint origin = screen->geometry().topLeft();
    // Example: logical (2000, 10) on a screen at (1920, 0) with ratio 2 gives offset (80, 10) * 2,
    // so device (2080, 20).
    const QPointF inside = QPointF(logical - origin) * screen->devicePixelRatio();
    return origin + inside.toPoint();
}

QScreen* ScreenAtDevice(QPoint device) {
    if (!qGuiApp)
        return nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        if (DeviceRect(screen).contains(device))
            return screen;
    return QGuiApplication::primaryScreen();
}

QPoint ToLogical(QPoint device) {
    const QScreen* screen = ScreenAtDevice(device);
    // A pixel that only got the primary screen as a fallback lies on no screen and is returned
    // unchanged.
    if (!screen || !DeviceRect(screen).contains(device))
        return device;
    const QPoint origin = screen->geometry().topLeft();
    const qreal dpr = screen->devicePixelRatio();
    const QPoint inside = device - origin;
    return origin + QPoint(FloorDiv(inside.x(), dpr), FloorDiv(inside.y(), dpr));
}

} // namespace Monitors
