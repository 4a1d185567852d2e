/*
 * Draws the message-box pictures with QPainter into a transparent 32 by 32 pixmap, one function
 * per picture. Picture chooses the function by MsgIcon; YellowBlock and YellowBlockAlt share one
 * drawing, and NoIcon returns the blank pixmap.
 */
#include "msgbox_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace msgbox_pictures {

namespace {

// The picture sits at 11, 36 in a frame whose inside runs from 9 to 39 across: the drawings are
// centred on the frame (about x = 13.5 in the picture) so that none crosses its right edge.
constexpr qreal kMid = 13.5;

void RedExclamation(QPainter& p) {
    QPainterPath bar;
    // A tapered bar with a curved top, 9 wide at y 4 and 4 wide at y 21; the dot below it uses the
    // same pen and brush.
    bar.moveTo(kMid - 4.5, 4);
    bar.quadTo(kMid, 0.5, kMid + 4.5, 4);
    bar.lineTo(kMid + 2, 21);
    bar.lineTo(kMid - 2, 21);
    bar.closeSubpath();
    p.setPen(QPen(QColor(0x80, 0x00, 0x00), 1));
    p.setBrush(QColor(0xE0, 0x10, 0x10));
    p.drawPath(bar);
    p.drawEllipse(QPointF(kMid, 27), 3.2, 3.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x90, 0x90));
    // The highlight is drawn last and without an outline, over the upper left of the bar.
    p.drawEllipse(QPointF(kMid - 1.5, 5), 1.3, 2);
}

void YellowBlock(QPainter& p) {
    const QRectF block(kMid - 6, 3, 12, 25);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x80, 0x80, 0x80, 0xC0));
    // The shadow comes first, shifted 3 right and 2 down in translucent grey, so the block covers
    // all of it except the offset edges.
    p.drawRect(block.translated(3, 2));
    p.setPen(QPen(QColor(0x70, 0x58, 0x00), 1));
    p.setBrush(QColor(0xFF, 0xE0, 0x20));
    p.drawRect(block);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0x96, 0x00));
    // block.bottom() is 28, so this darker band spans y 21 to 25 inside the outline.
    p.drawRect(QRectF(block.left() + 0.5, block.bottom() - 7, block.width() - 1, 4));
    p.setBrush(QColor(0xFF, 0xF6, 0xB0));
    // A light strip down the left side, 10 shorter than the block.
    p.drawRect(QRectF(block.left() + 1.5, block.top() + 1.5, 2, block.height() - 10));
}

void BlueInfo(QPainter& p) {
    const QColor blue(0x1E, 0x5A, 0xC8);
    p.setPen(QPen(blue.darker(160), 1));
    p.setBrush(blue);
    p.drawEllipse(QPointF(kMid, 6), 4, 4);
    QPainterPath pillar;
    pillar.addRoundedRect(QRectF(kMid - 4, 13, 8, 14), 1.5, 1.5);
    pillar.addRect(QRectF(kMid - 7, 26, 14, 3.5));
    // simplified merges the pillar and its base into one outline, so the pen draws no seam where
    // they overlap.
    p.drawPath(pillar.simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xA0, 0xC4, 0xFF));
    p.drawEllipse(QPointF(kMid - 1.5, 4.5), 1.4, 1.4);
    p.drawRect(QRectF(kMid - 2.5, 15, 1.5, 9));
}

} // namespace

QPixmap Picture(MsgIcon icon) {
    // The pixmap's contents are undefined until the transparent fill.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (icon) {
    case MsgIcon::RedExclamation:
        RedExclamation(p);
        break;
    case MsgIcon::YellowBlock:
    case MsgIcon::YellowBlockAlt:
        YellowBlock(p);
        break;
    case MsgIcon::BlueInfo:
        BlueInfo(p);
        break;
    case MsgIcon::NoIcon:
        break;
    }
    return pm;
}

} // namespace msgbox_pictures
