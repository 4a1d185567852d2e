// Drawing the button's face. The whole face is drawn on every repaint, into an image first so
// that the focus rectangle can invert what lies under it.
#include "btn.h"

#include <QImage>
#include <QPainter>

namespace {

constexpr QRgb kBackground = qRgb(0xC0, 0xC0, 0xC0);
// The face keeps its own colours whatever the desktop's palette, so the caption keeps the
// classic button-text ink: a dark palette's light text would vanish on the white half.
constexpr QColor kCaptionInk{0x00, 0x00, 0x00};

// A rectangle given by its left and top (included) and right and bottom (excluded).
QRect Ltrb(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

// A vertical gradient: the top colour on the first row, the bottom colour on the last.
template <typename Rgb16>
void GradientFill(QImage& image, const QRect& rect, const Rgb16& top, const Rgb16& bottom) {
    const QRect r = rect.intersected(image.rect());
    if (r.isEmpty() || r != rect)
        return;
    const int last = r.height() - 1;
    const auto mix = [last](int from, int to, int row) {
        return last == 0 ? from >> 8 : (from + (to - from) * row / last) >> 8;
    };
    for (int row = 0; row <= last; ++row) {
        const QRgb c =
            qRgb(mix(top.r, bottom.r, row), mix(top.g, bottom.g, row), mix(top.b, bottom.b, row));
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(r.top() + row));
        std::fill(line + r.left(), line + r.left() + r.width(), c);
    }
}

void SolidFill(QImage& image, const QRect& rect, QRgb color) {
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + r.left(), line + r.left() + r.width(), color);
    }
}

void Invert(QImage& image, int x, int y) {
    if (!image.rect().contains(x, y))
        return;
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    line[x] = (~line[x] & 0x00FFFFFF) | 0xFF000000;
}

} // namespace

void btn::paintEvent(QPaintEvent* /*event*/) {
    QImage face(width_, height_, QImage::Format_RGB32);
    if (face.isNull())
        return;
    face.fill(kBackground);
    PaintFace(face);
    PaintBorder(face);
    PaintFocusRectangle(face);
    QPainter painter(this);
    painter.drawImage(0, 0, face);
    PaintCaption(painter);
}

// At rest the face runs from the end colour at the top to the start colour at the bottom; every
// other state turns it over.
void btn::PaintFace(QImage& face) const {
    if (state_ == ButtonState::Normal)
        GradientFill(face, faceRect_, faceEnd_, faceStart_);
    else
        GradientFill(face, faceRect_, faceStart_, faceEnd_);
}

// Lines top and bottom, then the sides in two gradients that meet two thirds down, the lower
// ones painted over the upper ones and the joint marked with a block of the start colour. The
// rightmost column is never painted.
void btn::PaintBorder(QImage& face) const {
    const int w = width_;
    const int h = height_;
    const QRgb start = borderStart_.rgb();
    SolidFill(face, Ltrb(0, 0, w, 2), start);
    SolidFill(face, Ltrb(0, h - 3, w, h - 1), start);
    const int k = (2 * h) / 3;
    GradientFill(face, Ltrb(0, 0, 3, k), edgeStart_, edgeEnd_);
    GradientFill(face, Ltrb(w - 4, 0, w - 1, k), edgeStart_, edgeEnd_);
    GradientFill(face, Ltrb(w - 4, k - 4, w - 1, h - 2), edgeEnd_, edgeStart_);
    GradientFill(face, Ltrb(0, k - 4, 3, h - 2), edgeEnd_, edgeStart_);
    SolidFill(face, Ltrb(0, k - 3, 3, k), start);
    SolidFill(face, Ltrb(w - 4, k - 3, w - 1, k), start);
}

// A dotted outline that inverts every other pixel, like the platform's focus rectangle.
void btn::PaintFocusRectangle(QImage& face) const {
    if (!hasFocus_ || !focusRectangle_ || focusRect_.width() < 1 || focusRect_.height() < 1)
        return;
    const QRect& r = focusRect_;
    const auto dot = [&face](int x, int y) {
        if ((x + y) % 2 == 0)
            Invert(face, x, y);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        dot(x, r.top());
        if (r.bottom() != r.top())
            dot(x, r.bottom());
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        dot(r.left(), y);
        if (r.right() != r.left())
            dot(r.right(), y);
    }
}

// One line, centred in the focus rectangle and clipped to it; the hover look shifts it by one
// pixel right and down. The caption keeps its ink when the button is disabled.
void btn::PaintCaption(QPainter& painter) const {
    QRect text = focusRect_;
    if (state_ == ButtonState::Hover)
        text.translate(1, 1);
    if (text.isEmpty())
        return;
    painter.setClipRect(text);
    painter.setFont(font());
    painter.setPen(kCaptionInk);
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, caption_);
}
