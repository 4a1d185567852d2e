// Screen reading straight from the X server over Qt's own xcb connection: one round trip for
// the pointer and one for the pixels, with no intermediate pixmap.
#pragma once

#include "ScreenReader.h"

#include <QList>
#include <functional>
#include <memory>
#include <xcb/xcb.h>

class XcbScreen : public ScreenReader {
public:
    // Null when Qt is not talking to an X server.
    static std::unique_ptr<XcbScreen> FromQt();

    // The monitors in device pixels, asked at each reading; none means the whole root.
    using MonitorList = std::function<QList<QRect>()>;

    // The connection stays the caller's; root is the window whose pixels are read.
    XcbScreen(xcb_connection_t* connection, xcb_window_t root, MonitorList monitors = {});

    QPoint PointerPos() override;
    void MovePointer(QPoint point) override;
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
    bool OnMonitor(QPoint point) const;
    // Blackens whatever part of the image, placed at rect, lies on no monitor.
    void BlackenOffMonitor(QImage& image, const QRect& rect) const;

    xcb_connection_t* connection_;
    xcb_window_t root_;
    QRect bounds_;
    MonitorList monitors_;
    int bitsPerPixel_ = 32;
    int scanlinePad_ = 32;
    bool msbFirst_ = false;
    Channel red_, green_, blue_;
    // The common 24-bit layout that is already Qt's RGB32, so rows are copied as they are.
    bool nativeRgb32_ = false;
};
