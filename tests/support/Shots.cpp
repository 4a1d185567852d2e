/*
 * Grabs a widget's own painting or the screen pixels under it, and formats pixels as colour names.
 */
#include "Shots.h"

#include <QPixmap>
#include <QScreen>
#include <QWidget>

QImage Shot(QWidget& widget) {
    // Converted to RGB32 so every shot is compared in one pixel format.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage ScreenShotOf(QWidget& widget, QRect area) {
    const QRect global(widget.mapToGlobal(area.topLeft()), area.size());
    return widget.screen()
        ->grabWindow(0, global.x(), global.y(), global.width(), global.height())
        .toImage();
}

QColor ScreenPixelOf(QWidget& widget, QPoint at) {
    return ScreenShotOf(widget, QRect(at, QSize(1, 1))).pixelColor(0, 0);
}

QString Hex(QRgb pixel) {
    return QColor(pixel).name();
}
