/*
 * Draws the program's toolbar icons, window pictures, status lights and product panel into
 * transparent premultiplied-ARGB images. A toolbar icon is found by key in a map of drawing
 * functions, and ToolbarKeys lists the keys in the map's sorted order. WindowPicture, Light and
 * ProductPanel each paint their own picture at a fixed design size, scaled where needed. The
 * shared helpers set the pen and brush they need and leave them set, so each caller sets its own
 * again before its next shape.
 */
#include "picture_drawings.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <functional>
#include <map>

namespace pictures::drawn {
namespace {

// Every picture is drawn on a 32-unit grid and lit from the top left.
const QColor kInk(0x30, 0x30, 0x38);
const QColor kPageEdge(0x60, 0x68, 0x78);
const QColor kBlueLight(0x9A, 0xC0, 0xED);
const QColor kBlueDark(0x1E, 0x4E, 0x96);

// A new QImage's pixels are uninitialised, so the canvas is cleared to transparent before anything
// is drawn on it.
QImage Canvas(int width, int height) {
    QImage pm(width, height, QImage::Format_ARGB32_Premultiplied);
    pm.fill(Qt::transparent);
    return pm;
}

void Antialias(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Both ends share x 0, so the colour changes only from top to bottom, whatever the shape's x
// position.
QLinearGradient Vertical(qreal top, qreal bottom, QColor from, QColor to) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

// A sheet of paper with its top right corner folded down.
void Page(QPainter& p, QRectF r, qreal fold) {
    // The fold is the length of the cut corner's legs. For example, Page(QRectF(7.5, 2.5, 18, 27),
    // 7) cuts from (18.5, 2.5) to (25.5, 9.5). The darker dog-ear triangle is drawn after the
    // sheet so that it covers it.
    QPainterPath sheet;
    sheet.moveTo(r.left(), r.top());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.right(), r.bottom());
    sheet.lineTo(r.left(), r.bottom());
    sheet.closeSubpath();
    p.setPen(QPen(kPageEdge, 1));
    p.setBrush(Vertical(r.top(), r.bottom(), Qt::white, QColor(0xE4, 0xE8, 0xF0)));
    p.drawPath(sheet);
    QPainterPath dogEar;
    dogEar.moveTo(r.right() - fold, r.top());
    dogEar.lineTo(r.right() - fold, r.top() + fold);
    dogEar.lineTo(r.right(), r.top() + fold);
    dogEar.closeSubpath();
    p.setBrush(QColor(0xC8, 0xCE, 0xDA));
    p.drawPath(dogEar);
}

void TextLines(QPainter& p, qreal left, qreal right, qreal top, int count) {
    p.setPen(QPen(QColor(0x90, 0x98, 0xA8), 1.2));
    for (int i = 0; i < count; ++i) {
        // The lines are 3.5 units apart, and each odd-numbered line stops 3 units short, which
        // gives a ragged right edge.
        const qreal y = top + 3.5 * i;
        p.drawLine(QPointF(left, y), QPointF(right - (i % 2) * 3, y));
    }
}

// A blue sphere with meridians and parallels.
void Globe(QPainter& p, QPointF c, qreal r) {
    // The gradient's centre is moved up and left, towards the light.
    QRadialGradient sea(c - QPointF(r * 0.4, r * 0.45), r * 1.5);
    sea.setColorAt(0, QColor(0xB8, 0xE0, 0xFF));
    sea.setColorAt(0.5, QColor(0x3C, 0x8C, 0xE0));
    sea.setColorAt(1, QColor(0x12, 0x40, 0x90));
    p.setPen(QPen(QColor(0x10, 0x38, 0x78), 1));
    p.setBrush(sea);
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    // Globes of radius 10 or less get a thinner pen so that the grid lines do not clog.
    p.setPen(QPen(QColor(255, 255, 255, 190), r > 10 ? 1.1 : 0.9));
    // The narrow ellipse gives two meridians; the two straight lines are the central meridian and
    // the equator.
    p.drawEllipse(c, r * 0.45, r);
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    for (const qreal k : {-0.55, 0.55}) {
        const qreal y = c.y() + k * r;
        // The parallels sit 0.55r from the centre, where the circle's half-width is r*sqrt(1 -
        // 0.55^2) = 0.835r, so they end on the outline.
        const qreal half = r * 0.835;
        p.drawLine(QPointF(c.x() - half, y), QPointF(c.x() + half, y));
    }
}

// An arrow pointing right whose tip is at `tip`.
void RightArrow(QPainter& p, QPointF tip, qreal length, qreal head, qreal shaft, QColor fill) {
    // `head` is both the head's length along x and half its height; `shaft` is the full thickness.
    // In DrawExport, the tip (30.5, 20.5) with length 17 puts the tail at x 13.5, the head's base
    // at x 23 spanning y 13 to 28, and the shaft from y 17.5 to 23.5.
    QPainterPath arrow;
    const qreal x0 = tip.x() - length;
    const qreal xh = tip.x() - head;
    arrow.moveTo(x0, tip.y() - shaft / 2);
    arrow.lineTo(xh, tip.y() - shaft / 2);
    arrow.lineTo(xh, tip.y() - head);
    arrow.lineTo(tip);
    arrow.lineTo(xh, tip.y() + head);
    arrow.lineTo(xh, tip.y() + shaft / 2);
    arrow.lineTo(x0, tip.y() + shaft / 2);
    arrow.closeSubpath();
    // The fill's darker shade outlines the arrow, and a lighter shade at the head's top fades down
    // to the fill.
    p.setPen(QPen(fill.darker(180), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Vertical(tip.y() - head, tip.y() + head, fill.lighter(140), fill));
    p.drawPath(arrow);
}

// The up triangle has its apex at upTop and its base 1.3*half below. The down triangle mirrors it,
// with its apex at downBottom. Each base is 2*half wide. The painter is left with a black brush
// and no pen.
void ScrollButtonArrows(QPainter& p, qreal cx, qreal upTop, qreal downBottom, qreal half) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPointF up[] = {
        {cx, upTop}, {cx + half, upTop + half * 1.3}, {cx - half, upTop + half * 1.3}};
    const QPointF down[] = {{cx - half, downBottom - half * 1.3},
                            {cx + half, downBottom - half * 1.3},
                            {cx, downBottom}};
    p.drawPolygon(up, 3);
    p.drawPolygon(down, 3);
}

void DrawNew(QPainter& p) {
    Page(p, QRectF(7.5, 2.5, 18, 27), 7);
    // A sparkle: the page has just been made.
    p.setPen(QPen(QColor(0xF0, 0xB0, 0x10), 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF c(7.5, 7.5);
    for (int i = 0; i < 4; ++i) {
        // The save and restore return the painter to the same origin each time, so each stroke is
        // turned 45 degrees more than the one before about (7.5, 7.5) instead of the turns adding
        // up. The four strokes make an eight-pointed star.
        p.save();
        p.translate(c);
        p.rotate(45 * i);
        p.drawLine(QPointF(-4.5, 0), QPointF(4.5, 0));
        p.restore();
    }
}

void DrawLoad(QPainter& p) {
    const QColor edge(0x8A, 0x60, 0x10);
    QPainterPath back;
    // The back of the folder, with the tab rising between x 2.5 and 12.5.
    back.moveTo(2.5, 26.5);
    back.lineTo(2.5, 7.5);
    back.lineTo(10.5, 7.5);
    back.lineTo(12.5, 10.5);
    back.lineTo(25.5, 10.5);
    back.lineTo(25.5, 26.5);
    back.closeSubpath();
    p.setPen(QPen(edge, 1));
    p.setBrush(QColor(0xD8, 0xA0, 0x28));
    p.drawPath(back);
    p.setPen(QPen(kPageEdge, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 5.5, 16, 14));
    TextLines(p, 9, 20, 9, 2);
    // The front cover swings open towards the viewer.
    QPainterPath front;
    // The cover is drawn last, so it hides the lower part of the sheet inside the folder.
    front.moveTo(2.5, 26.5);
    front.lineTo(7.5, 14.5);
    front.lineTo(30.5, 14.5);
    front.lineTo(25.5, 26.5);
    front.closeSubpath();
    p.setPen(QPen(edge, 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(Vertical(14, 27, QColor(0xFF, 0xE0, 0x70), QColor(0xF0, 0xB8, 0x30)));
    p.drawPath(front);
}

void DrawSave(QPainter& p) {
    QPainterPath body;
    body.moveTo(3.5, 4.5);
    body.lineTo(25.5, 4.5);
    body.lineTo(28.5, 7.5);
    body.lineTo(28.5, 28.5);
    body.lineTo(3.5, 28.5);
    body.closeSubpath();
    p.setPen(QPen(QColor(0x14, 0x24, 0x50), 1));
    p.setBrush(Vertical(4, 29, QColor(0x50, 0x70, 0xC0), QColor(0x24, 0x3C, 0x84)));
    p.drawPath(body);
    // The metal shutter with its window onto the disk.
    p.setPen(QPen(QColor(0x60, 0x60, 0x68), 1));
    p.setBrush(Vertical(4, 13, QColor(0xF0, 0xF0, 0xF4), QColor(0xA8, 0xAC, 0xB4)));
    p.drawRect(QRectF(9.5, 4.5, 14, 9));
    p.setBrush(QColor(0x24, 0x3C, 0x84));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(18.5, 6, 3, 6));
    p.setPen(QPen(QColor(0x90, 0x98, 0xA8), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.5, 17.5, 17, 11));
    p.setPen(QPen(QColor(0xD0, 0x30, 0x30), 1.2));
    p.drawLine(QPointF(9, 20.5), QPointF(23, 20.5));
    TextLines(p, 9.5, 23, 23.5, 2);
}

void DrawExport(QPainter& p) {
    Page(p, QRectF(3.5, 2.5, 17, 27), 6);
    TextLines(p, 6.5, 17.5, 11, 5);
    RightArrow(p, QPointF(30.5, 20.5), 17, 7.5, 6, QColor(0x20, 0xA0, 0x38));
}

void DrawGenerate(QPainter& p) {
    // Draws "<", ">" and a slash, shifted by `shift`. It is called three times, and the order
    // matters: first a faint shadow one unit down and right, then the blue body, then a thin light
    // edge half a unit up and left on top.
    auto stroke = [&p](QColor c, qreal width, QPointF shift) {
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF less[] = {QPointF(10, 8) + shift, QPointF(3, 16) + shift,
                                QPointF(10, 24) + shift};
        const QPointF more[] = {QPointF(22, 8) + shift, QPointF(29, 16) + shift,
                                QPointF(22, 24) + shift};
        p.drawPolyline(less, 3);
        p.drawPolyline(more, 3);
        p.drawLine(QPointF(18.5, 5.5) + shift, QPointF(13.5, 26.5) + shift);
    };
    stroke(QColor(0, 0, 0, 60), 3.6, QPointF(1, 1));
    stroke(QColor(0x2C, 0x3C, 0xB0), 3.4, QPointF(0, 0));
    stroke(QColor(0x90, 0xA8, 0xFF), 1.0, QPointF(-0.5, -0.5));
}

void DrawShow(QPainter& p) {
    const QRectF frame(1.5, 3.5, 29, 25);
    p.setPen(QPen(QColor(0x24, 0x40, 0x70), 1));
    p.setBrush(Qt::white);
    p.drawRect(frame);
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(4, 9, QColor(0x50, 0x90, 0xE0), QColor(0x1C, 0x50, 0xA8)));
    p.drawRect(QRectF(2, 4, 28, 5));
    p.setBrush(QColor(0xE0, 0x50, 0x40));
    p.drawRect(QRectF(26, 5, 3, 3));
    TextLines(p, 4.5, 20, 12.5, 5);
    // The scrollbar: track, up and down buttons with their arrows, and the thumb.
    const qreal x = 22.5, w = 7;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE0, 0xE0, 0xE0));
    // The track spans y 9 to 28. The buttons at the top and bottom and the thumb between them are
    // drawn over it.
    p.drawRect(QRectF(x, 9, w, 19));
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(QRectF(x, 9.5, w, 5));
    p.drawRect(QRectF(x, 22.5, w, 5.5));
    p.drawRect(QRectF(x, 15.5, w, 5));
    // With half 2, the up arrow's apex is at 10.8 and its base at 13.4, inside the top button from
    // 9.5 to 14.5.
    ScrollButtonArrows(p, 26, 10.8, 26.6, 2);
}

void DrawDefault(QPainter& p) {
    Globe(p, QPointF(16, 16), 13.5);
}

// A lowercase "e" in blue, circled by a gold orbit.
void DrawExplorer(QPainter& p) {
    const QPointF c(16, 16.5);
    // Qt measures arcs in sixteenths of a degree. The first half of the orbit is drawn before the
    // letter and the second half after it, so the orbit passes behind the "e" on one side and in
    // front of it on the other.
    auto orbit = [&p, c](int from, int span) {
        p.save();
        p.translate(c);
        p.rotate(-28);
        p.setPen(QPen(QColor(0xE8, 0xA8, 0x10), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(-15, -6, 30, 12), from * 16, span * 16);
        p.restore();
    };
    orbit(0, 180);
    const QColor blue(0x18, 0x68, 0xD8);
    // Each stroke of the letter is drawn twice, wide and dark and then narrower in blue, which
    // leaves a dark edge of (6.6 - 4.6) / 2 = 1 unit on the ring and 0.8 on the bar.
    p.setPen(QPen(QColor(0x0C, 0x34, 0x80), 6.6, Qt::SolidLine, Qt::FlatCap));
    const QRectF ring(c.x() - 8.5, c.y() - 8.5, 17, 17);
    // An arc of 315 degrees, starting at 3 o'clock and running counter-clockwise, leaves a
    // 45-degree gap just below the bar's right end: the opening of the "e".
    p.drawArc(ring, 0, 315 * 16);
    p.setPen(QPen(blue, 4.6, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(ring, 0, 315 * 16);
    p.setPen(QPen(QColor(0x0C, 0x34, 0x80), 3.6, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(c.x() - 7.5, c.y()), QPointF(c.x() + 7.5, c.y()));
    p.setPen(QPen(blue, 2.0, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(c.x() - 7.5, c.y()), QPointF(c.x() + 7.5, c.y()));
    orbit(180, 180);
}

// Two interlocked chain links.
void DrawLink(QPainter& p, QPointF centre) {
    p.save();
    p.translate(centre);
    p.rotate(-45);
    const QRectF links[] = {QRectF(-9.5, -3, 11, 6), QRectF(-1.5, -3, 11, 6)};
    // Each pen goes over both links before the next pen is used: a wide white halo, then the dark
    // metal, then a thin highlight. This way the second link's halo does not cover the first
    // link's metal.
    for (const QPen& pen : {QPen(Qt::white, 5), QPen(QColor(0x38, 0x38, 0x40), 3),
                            QPen(QColor(0xD0, 0xD4, 0xDC), 1.2)}) {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        for (const QRectF& r : links) {
            p.drawRoundedRect(r, 3, 3);
        }
    }
    p.restore();
}

void DrawVisit(QPainter& p) {
    Globe(p, QPointF(13, 13), 11.5);
    // The link overlaps the globe's lower right and is drawn after it, so it lies on top.
    DrawLink(p, QPointF(22.5, 22.5));
}

void DrawAbout(QPainter& p) {
    QRadialGradient ball(QPointF(11, 9), 20);
    ball.setColorAt(0, QColor(0x8C, 0xC4, 0xFF));
    ball.setColorAt(1, QColor(0x14, 0x48, 0xA8));
    p.setPen(QPen(QColor(0x10, 0x30, 0x70), 1));
    p.setBrush(ball);
    p.drawEllipse(QPointF(16, 16), 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // An "i": the dot, the stem, a serif to the stem's upper left, and a foot across the bottom.
    p.drawEllipse(QPointF(16, 8.5), 2.5, 2.5);
    p.drawRoundedRect(QRectF(13.8, 13, 4.4, 12), 1, 1);
    p.drawRect(QRectF(11.5, 13, 4, 2));
    p.drawRect(QRectF(11.5, 23.5, 9, 2));
}

void DrawExit(QPainter& p) {
    // The doorway, dark inside, with the door swung open towards the viewer.
    p.setPen(QPen(QColor(0x50, 0x30, 0x10), 1));
    p.setBrush(QColor(0x38, 0x28, 0x20));
    p.drawRect(QRectF(7.5, 2.5, 13, 27));
    QPainterPath door;
    door.moveTo(7.5, 2.5);
    door.lineTo(2.5, 5.5);
    door.lineTo(2.5, 30.5);
    door.lineTo(7.5, 29.5);
    door.closeSubpath();
    p.setBrush(Vertical(2, 30, QColor(0xD8, 0x98, 0x50), QColor(0x98, 0x58, 0x20)));
    p.drawPath(door);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF8, 0xD0, 0x40));
    p.drawEllipse(QPointF(4.2, 17), 1, 1.3);
    // The arrow starts inside the doorway and points out past the door.
    RightArrow(p, QPointF(30.5, 16.5), 18, 7.5, 5.5, QColor(0xE0, 0x30, 0x20));
}

using Drawing = std::function<void(QPainter&)>;

// The map is built once, on the first call. std::map keeps the keys sorted, and since all keys are
// lowercase ASCII, ToolbarKeys lists them alphabetically.
const std::map<QString, Drawing>& ToolbarDrawings() {
    static const std::map<QString, Drawing> drawings = {
        {QStringLiteral("new"), DrawNew},           {QStringLiteral("load"), DrawLoad},
        {QStringLiteral("save"), DrawSave},         {QStringLiteral("export"), DrawExport},
        {QStringLiteral("generate"), DrawGenerate}, {QStringLiteral("show"), DrawShow},
        {QStringLiteral("default"), DrawDefault},   {QStringLiteral("explorer"), DrawExplorer},
        {QStringLiteral("visit"), DrawVisit},       {QStringLiteral("about"), DrawAbout},
        {QStringLiteral("exit"), DrawExit},
    };
    return drawings;
}

// A blue page carrying a small grey scrollbar, on a 32-unit grid.
void WindowPictureLarge(QPainter& p) {
    p.setPen(QPen(kBlueDark, 1.2));
    p.setBrush(Vertical(1, 31, QColor(0xC8, 0xDE, 0xF8), kBlueLight));
    p.drawRoundedRect(QRectF(2.5, 1.5, 27, 29), 3, 3);
    p.setPen(QPen(QColor(0x50, 0x78, 0xB0), 1.4));
    for (int i = 0; i < 4; ++i) {
        p.drawLine(QPointF(6, 8 + 5 * i), QPointF(17 - (i % 2) * 3, 8 + 5 * i));
    }
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0xE0, 0xE0, 0xE0));
    p.drawRect(QRectF(20.5, 3.5, 7, 25));
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(QRectF(20.5, 3.5, 7, 6));
    p.drawRect(QRectF(20.5, 22.5, 7, 6));
    p.setBrush(QColor(0xA0, 0xA0, 0xA0));
    p.drawRect(QRectF(20.5, 11.5, 7, 8));
    // The arrows sit in the buttons: the up arrow's apex is at y 5 and the down arrow's at y 27.
    ScrollButtonArrows(p, 24, 5, 27, 2.3);
}

// The same page at 16 pixels: no lines of text, and a scrollbar of whole pixels.
void WindowPictureSmall(QPainter& p) {
    p.setPen(QPen(kBlueDark, 1));
    p.setBrush(kBlueLight);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
    // From here on, antialiasing is off so that the fills cover whole pixels at the 16-pixel size.
    // Only the rounded outline above is smoothed.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.fillRect(QRect(9, 2, 5, 12), QColor(0xE0, 0xE0, 0xE0));
    p.fillRect(QRect(9, 5, 5, 5), QColor(0x80, 0x80, 0x80));
    // Each arrow is a 3-pixel row with a 1-pixel tip beyond it, pointing up at the top and down at
    // the bottom.
    p.fillRect(QRect(10, 2, 3, 1), Qt::black);
    p.fillRect(QRect(11, 1, 1, 1), Qt::black);
    p.fillRect(QRect(10, 13, 3, 1), Qt::black);
    p.fillRect(QRect(11, 14, 1, 1), Qt::black);
    p.fillRect(QRect(3, 4, 4, 1), kBlueDark);
    p.fillRect(QRect(3, 7, 3, 1), kBlueDark);
    p.fillRect(QRect(3, 10, 4, 1), kBlueDark);
}

} // namespace

QImage WindowPicture(int size) {
    QImage pm = Canvas(size, size);
    QPainter p(&pm);
    Antialias(p);
    // Sizes below 24 use the 16-unit drawing and the rest use the 32-unit one: size 20 scales the
    // small drawing by 1.25, size 24 the large one by 0.75, and size 48 the large one by 1.5.
    if (size < 24) {
        p.scale(size / 16.0, size / 16.0);
        WindowPictureSmall(p);
    } else {
        p.scale(size / 32.0, size / 32.0);
        WindowPictureLarge(p);
    }
    return pm;
}

void Lettering(QPainter& p, const QPainterPath& path, QColor from, QColor to,
               Qt::Orientation direction, qreal shadow) {
    // The layers go bottom to top: a translucent shadow moved by `shadow`, then the gradient fill
    // with a dark outline, then a light edge 0.8 up and left.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x28, 0x58, 70));
    p.drawPath(path.translated(shadow, shadow));
    const QRectF box = path.boundingRect();
    // The gradient runs across the outline's box, from the left edge to the right one or from the
    // top to the bottom.
    QLinearGradient fill(box.topLeft(),
                         direction == Qt::Horizontal ? box.topRight() : box.bottomLeft());
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    p.setPen(QPen(QColor(0x0C, 0x24, 0x58), 1.4));
    p.setBrush(fill);
    p.drawPath(path);
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path.translated(-0.8, -0.8));
}

namespace {
// Light's index 1 to 4 picks grey, green, blue and red, in this order.
const QColor kLightColors[] = {QColor(0x9C, 0x9C, 0x9C), QColor(0x20, 0xC0, 0x30),
                               QColor(0x20, 0x68, 0xF0), QColor(0xE8, 0x20, 0x18)};

// Text laid out along the panel's length, reading upwards, scaled to fit `box` (whose width
// and height are given before turning).
QPainterPath VerticalText(const QString& text, const QFont& font, QPointF centre, QSizeF box) {
    QPainterPath path;
    // The text is laid out with its baseline at the origin. The transform steps apply last first:
    // the box's centre moves to the origin, is scaled, turned -90 degrees so that it reads
    // upwards, and then moved to `centre`.
    path.addText(0, 0, font, text);
    const QRectF b = path.boundingRect();
    // The box is given before the turn. With {360, 112} in ProductPanel, the name fits within 360
    // along its length and 112 across, and so covers at most 112 wide by 360 tall on the panel.
    const qreal scale = std::min(box.width() / b.width(), box.height() / b.height());
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(-90);
    t.scale(scale, scale);
    t.translate(-b.center().x(), -b.center().y());
    return t.map(path);
}

void PanelBackground(QPainter& p, QRectF r) {
    QLinearGradient sky(r.topLeft(), r.bottomRight());
    sky.setColorAt(0, QColor(0xEA, 0xF2, 0xFC));
    sky.setColorAt(1, QColor(0xA8, 0xC8, 0xF0));
    p.fillRect(r, sky);
    p.setPen(QPen(QColor(0x4A, 0x78, 0xB8), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(5, 5, -5, -5), 8, 8);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.drawRoundedRect(r.adjusted(9, 9, -9, -9), 5, 5);
    // Flourishes: curls that run along the inner border.
    p.setPen(QPen(QColor(0x4A, 0x78, 0xB8, 120), 1.5));
    // There is one curl 30 units below the top and one 30 above the bottom. Their x from 30 to 162
    // is fixed and does not follow `r`.
    for (const qreal y : {30.0, r.bottom() - 30}) {
        QPainterPath curl;
        curl.moveTo(30, y);
        curl.cubicTo(60, y - 14, 132, y + 14, 162, y);
        p.drawPath(curl);
    }
}

// A slim scrollbar in the panel's blues, standing beside the name.
void PanelScrollbar(QPainter& p, QRectF r) {
    const QColor edge(0x2A, 0x58, 0x98);
    p.setPen(QPen(edge, 1.2));
    p.setBrush(QColor(0xDC, 0xE8, 0xF8));
    p.drawRect(r);
    // The buttons are square, as tall as the bar is wide.
    const qreal button = r.width();
    QLinearGradient face(r.topLeft(), r.topRight());
    face.setColorAt(0, QColor(0xC8, 0xDE, 0xFA));
    face.setColorAt(1, QColor(0x6C, 0x9C, 0xDC));
    p.setBrush(face);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), button));
    p.drawRect(QRectF(r.left(), r.bottom() - button, r.width(), button));
    // The thumb starts 18 units below the top button and is 56 long, so its centre is 46 below the
    // button, where the three grip lines are drawn 4 units apart.
    p.drawRoundedRect(QRectF(r.left() + 2, r.top() + button + 18, r.width() - 4, 56), 3, 3);
    p.setPen(QPen(edge, 1));
    for (const qreal dy : {-4.0, 0.0, 4.0}) {
        const qreal y = r.top() + button + 46 + dy;
        p.drawLine(QPointF(r.left() + 6, y), QPointF(r.right() - 6, y));
    }
    // Each arrow's apex sits 0.3 of a button in from the end; with a 20-wide bar, the arrow is 2 *
    // 5.6 wide.
    ScrollButtonArrows(p, r.center().x(), r.top() + button * 0.3, r.bottom() - button * 0.3,
                       button * 0.28);
}

} // namespace

QStringList ToolbarKeys() {
    QStringList keys;
    for (const auto& [key, drawing] : ToolbarDrawings())
        keys << key;
    return keys;
}

// An unknown key gives a null image.
QImage ToolbarIcon(const QString& key) {
    const auto& drawings = ToolbarDrawings();
    const auto found = drawings.find(key);
    if (found == drawings.end()) {
        return {};
    }
    QImage pm = Canvas(32, 32);
    QPainter p(&pm);
    Antialias(p);
    found->second(p);
    return pm;
}

QImage Light(int index) {
    // An index outside 1 to 4 gives a null image.
    if (index < 1 || index > 4) {
        return {};
    }
    const QColor base = kLightColors[index - 1];
    QImage pm = Canvas(16, 16);
    QPainter p(&pm);
    Antialias(p);
    // The glow is centred up and left of the ball's centre at (8, 8), so the ball is lit from the
    // top left, with a small white highlight added after it.
    QRadialGradient glow(QPointF(6, 5.5), 9);
    glow.setColorAt(0, base.lighter(170));
    glow.setColorAt(0.45, base);
    glow.setColorAt(1, base.darker(170));
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(glow);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QPointF(6.2, 5.6), 2.2, 1.6);
    return pm;
}

QImage ProductPanel() {
    QImage pm = Canvas(192, 446);
    QPainter p(&pm);
    Antialias(p);
    PanelBackground(p, QRectF(0, 0, 192, 446));
    QFont serif(QStringLiteral("Serif"), 72, QFont::Bold, true);
    serif.setStyleHint(QFont::Serif);
    // The name is centred at y 223, half the panel's 446 height, and at x 84, leaving room for the
    // scrollbar to its right.
    Lettering(p, VerticalText(QStringLiteral("Quillmere"), serif, {84, 223}, {360, 112}),
              QColor(0x18, 0x48, 0xA0), QColor(0x58, 0x98, 0xE8));
    PanelScrollbar(p, QRectF(146.5, 40.5, 20, 220));
    // The version is centred at x 157, under the scrollbar, whose middle is at 146.5 + 10.
    Lettering(p, VerticalText(QStringLiteral("1.00"), serif, {157, 338}, {100, 38}),
              QColor(0x18, 0x48, 0xA0), QColor(0x58, 0x98, 0xE8));
    return pm;
}

} // namespace pictures::drawn
