// A screen with known pixels and a pointer the test places, for the capture window and the
// magnifier.
#pragma once

#include "ScreenReader.h"

#include <QPainter>

class FakeScreen : public ScreenReader {
public:
    explicit FakeScreen(QSize size = {1024, 768}) : image_(size, QImage::Format_RGB32) {
        image_.fill(Qt::white);
    }

    QImage& Image() { return image_; }
    void SetPointer(QPoint p) { pointer_ = p; }
    void Fill(QColor colour) { image_.fill(colour); }

    QPoint PointerPos() override { return pointer_; }
    void MovePointer(QPoint p) override { pointer_ = p; }
    quillmere::ColorValue Pixel(QPoint p) override {
        // Points off the image read as 0 rather than failing.
        if (!image_.rect().contains(p))
            return 0;
        const QRgb rgb = image_.pixel(p);
        // Packs red into the low byte and blue into the high one: pure red (255, 0, 0) gives
        // 0x0000FF.
        return static_cast<quillmere::ColorValue>(qRed(rgb) | (qGreen(rgb) << 8) |
                                                  (qBlue(rgb) << 16));
    }
    QImage Area(const QRect& rect) override {
        QImage out(rect.size(), QImage::Format_RGB32);
        // Starts black, so any part of the result not copied from the image reads black.
        out.fill(Qt::black);
        QPainter painter(&out);
        painter.drawImage(QPoint(0, 0), image_, rect);
        return out;
    }

private:
    QImage image_;
    QPoint pointer_{0, 0};
};
