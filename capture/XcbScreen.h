// Screen reading straight from the X server over Qt's own xcb connection: one round trip for
// the pointer and one for the pixels, with no intermediate pixmap.
#pragma once

#include "ScreenReader.h"

#include <memory>
#include <xcb/xcb.h>

class XcbScreen : public ScreenReader {
public:
    // Null when Qt is not talking to an X server.
    static std::unique_ptr<XcbScreen> FromQt();

    // The connection stays the caller's; root is the window whose pixels are read.
    XcbScreen(xcb_connection_t* connection, xcb_window_t root);

    QPoint PointerPos() override;
    quillmere::ColorValue Pixel(QPoint point) override;
    QImage Area(const QRect& rect) override;

private:
    struct Channel {
        std::uint32_t mask = 0;
        int shift = 0;
        int bits = 0;
        int Eight(std::uint32_t pixel) const;
    };

    std::uint32_t PixelAt(const std::uint8_t* row, int x) const;
    QRgb ToRgb(std::uint32_t pixel) const;
    void Decode(const std::uint8_t* data, int stride, QImage& out, QPoint at, QSize size) const;

    xcb_connection_t* connection_;
    xcb_window_t root_;
    QRect bounds_;
    int bitsPerPixel_ = 32;
    int scanlinePad_ = 32;
    bool msbFirst_ = false;
    Channel red_, green_, blue_;
    // The common 24-bit layout that is already Qt's RGB32, so rows are copied as they are.
    bool nativeRgb32_ = false;
};
