/*
 * Paints the about box's backdrop and the credits' globe into pixmaps with QPainter. AboutBackdrop
 * layers a diagonal gradient, six shaded drapes, a dark swag across the top, and then the name and
 * version as text outlines passed to the shared Lettering routine. Each layer paints over the ones
 * before it, so the order of the steps sets what lies on top. CreditsGlobe paints a shaded sphere
 * on a navy square, with land clipped to the sphere, then an outline and a highlight.
 */
#include "about_pictures.h"
#include "picture_drawings.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace pictures {
using drawn::Lettering;
namespace {

const QColor kDeepBlue(0x14, 0x3C, 0x8C);
const QColor kMidBlue(0x4A, 0x84, 0xD8);
const QColor kPaleBlue(0xD8, 0xE8, 0xFA);

// One fold of cloth hanging from the top edge: a band between two wavy curves, shaded across
// its width so that it reads as a rounded fold.
void Fold(QPainter& p, qreal left, qreal width, qreal sway, const QColor& tone) {
    // The band runs from y -2 to 322, just past both edges of the 320-high picture. Its sides bend
    // by sway in opposite directions at y 110 and 220, so the fold ripples. The gradient is clear
    // at both sides and strongest at 0.45, so the fold blends into the cloth.
    QPainterPath band;
    band.moveTo(left, -2);
    band.cubicTo(left + sway, 110, left - sway, 220, left + sway * 0.5, 322);
    band.lineTo(left + width + sway * 0.5, 322);
    band.cubicTo(left + width - sway, 220, left + width + sway, 110, left + width, -2);
    band.closeSubpath();
    QLinearGradient shade(left, 0, left + width, 0);
    shade.setColorAt(0, QColor(255, 255, 255, 0));
    shade.setColorAt(0.45, tone);
    shade.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(band);
}

QPainterPath TextPath(const QString& text, const QFont& font, QPointF baseline) {
    QPainterPath path;
    path.addText(baseline, font, text);
    return path;
}

} // namespace

QPixmap AboutBackdrop() {
    QPixmap pm(450, 320);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient cloth(0, 0, 450, 320);
    cloth.setColorAt(0, Qt::white);
    cloth.setColorAt(0.55, kPaleBlue);
    cloth.setColorAt(1, QColor(0x9A, 0xC0, 0xED));
    p.fillRect(pm.rect(), cloth);

    // The drapes: deep folds at the sides, lighter ones in the middle so the text stays legible.
    const struct {
        qreal left, width, sway;
        QColor tone;
    } folds[] = {
        {-30, 90, 18, QColor(0x2C, 0x60, 0xB8, 150)}, {40, 70, -14, QColor(0x4A, 0x84, 0xD8, 90)},
        {120, 90, 16, QColor(0x6A, 0x9C, 0xE0, 55)},  {230, 80, -12, QColor(0x6A, 0x9C, 0xE0, 55)},
        {320, 80, 14, QColor(0x4A, 0x84, 0xD8, 100)}, {390, 90, -18, QColor(0x2C, 0x60, 0xB8, 150)},
    };
    // The folds are drawn in array order, so each one overlaps the fold to its left.
    for (const auto& f : folds)
        Fold(p, f.left, f.width, f.sway, f.tone);

    // A swag of cloth across the top, under the name.
    QPainterPath swag;
    swag.moveTo(0, 0);
    swag.lineTo(450, 0);
    swag.lineTo(450, 26);
    // The lower edge dips from y 26 at the sides to y 50 in the middle, since a cubic's midpoint
    // is 0.125*26 + 0.375*58 + 0.375*58 + 0.125*26.
    swag.cubicTo(330, 58, 120, 58, 0, 26);
    swag.closeSubpath();
    QLinearGradient swagShade(0, 0, 0, 56);
    swagShade.setColorAt(0, kDeepBlue);
    swagShade.setColorAt(1, kMidBlue);
    p.setPen(QPen(QColor(255, 255, 255, 140), 1.5));
    p.setBrush(swagShade);
    p.drawPath(swag);

    QFont name(QStringLiteral("Serif"), 56, QFont::Bold, true);
    name.setStyleHint(QFont::Serif);
    QPainterPath title = TextPath(QStringLiteral("Quillmere"), name, {0, 0});
    const QRectF box = title.boundingRect();
    // Fits the name inside 400 by 72 without distortion: a 600-by-80 outline gives min(0.667,
    // 0.9), so it ends 400 wide and about 53 high.
    const qreal scale = std::min(400.0 / box.width(), 72.0 / box.height());
    // The steps apply last first: the outline's centre moves to the origin, is scaled, and then
    // lands at (225, 70), centred across the 450-wide picture.
    QTransform fit;
    fit.translate(225, 70);
    fit.scale(scale, scale);
    fit.translate(-box.center().x(), -box.center().y());
    Lettering(p, fit.map(title), Qt::white, QColor(0x5C, 0x94, 0xE4), Qt::Vertical);

    QFont version(QStringLiteral("Serif"), 15, QFont::Bold, true);
    version.setStyleHint(QFont::Serif);
    QPainterPath words = TextPath(QStringLiteral("Version 1.00"), version, {0, 0});
    // Moves the text so its right edge sits at x 432 and its baseline at y 125.
    words.translate(432 - words.boundingRect().right(), 125);
    Lettering(p, words, kMidBlue, kDeepBlue, Qt::Vertical, 1.5);
    return pm;
}

QPixmap CreditsGlobe() {
    QPixmap pm(32, 33);
    // A new QPixmap's pixels are uninitialised, so this navy fill is what shows outside the
    // sphere.
    pm.fill(QColor(0x00, 0x00, 0x80));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(16, 16.5);
    const qreal r = 14.5;
    QRadialGradient sea(c - QPointF(5, 6), r * 1.6);
    sea.setColorAt(0, QColor(0xC0, 0xE4, 0xFF));
    sea.setColorAt(0.45, QColor(0x30, 0x80, 0xE0));
    sea.setColorAt(1, QColor(0x08, 0x28, 0x70));
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    p.drawEllipse(c, r, r);

    // Two land masses in a lighter blue, clipped to the sphere.
    QPainterPath sphere;
    sphere.addEllipse(c, r, r);
    // Clipping keeps the land inside the sphere. It is switched off before the outline is drawn,
    // so the outline keeps its full width.
    p.setClipPath(sphere);
    p.setBrush(QColor(0x9C, 0xD0, 0xFF, 200));
    QPainterPath land;
    land.moveTo(6, 9);
    land.cubicTo(11, 4, 17, 7, 15, 12);
    land.cubicTo(13, 16, 17, 19, 13, 24);
    land.cubicTo(9, 22, 8, 16, 6, 9);
    land.moveTo(20, 14);
    land.cubicTo(25, 11, 30, 15, 28, 21);
    land.cubicTo(26, 26, 21, 27, 20, 22);
    land.cubicTo(22, 19, 18, 17, 20, 14);
    p.drawPath(land);
    p.setClipping(false);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x04, 0x18, 0x50), 1));
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QPointF(11, 10), 3.5, 2.5);
    return pm;
}

} // namespace pictures
