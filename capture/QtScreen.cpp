#include "QtScreen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

QPoint QtScreen::PointerPos() {
    return QCursor::pos();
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
        const QRect part = rect.intersected(screen->geometry());
        if (part.isEmpty())
            continue;
        const QPoint local = part.topLeft() - screen->geometry().topLeft();
        const QPixmap shot =
            screen->grabWindow(0, local.x(), local.y(), part.width(), part.height());
        painter.drawPixmap(QRect(part.topLeft() - rect.topLeft(), part.size()), shot);
    }
    return out;
}
