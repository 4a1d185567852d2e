/*
 * Reads the screen directly from the X server over Qt's xcb connection. The pointer is read
 * through QueryPointer and moved with WarpPointer, and pixels come from GetImage on the root
 * window in ZPixmap format. The constructor takes from the server setup the byte order, the bits
 * per pixel and scanline pad of the root depth, and the channel masks of the root visual. PixelAt,
 * ToRgb and Decode rely on these to turn reply bytes into QRgb. The monitor callback,
 * Monitors::DeviceRects by default, marks pixels that lie inside the root but on no monitor, and
 * these read as black.
 */
#include "XcbScreen.h"

#include "Monitors.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace {

// Replies are allocated by xcb and freed by the caller.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
// Frees the reply with std::free on every return path; a null reply stays null.
template <typename T> Reply<T> Own(T* reply) {
    return Reply<T>(reply, &std::free);
}

// Searches every allowed depth and its visuals; null when no visual has this id.
const xcb_visualtype_t* FindVisual(const xcb_screen_t* screen, xcb_visualid_t id) {
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem;
         xcb_depth_next(&depths))
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
             xcb_visualtype_next(&visuals))
            if (visuals.data->visual_id == id)
                return visuals.data;
    return nullptr;
}

} // namespace

std::unique_ptr<XcbScreen> XcbScreen::FromQt() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    xcb_connection_t* connection = x11->connection();
    // Qt opens the display named by DISPLAY; its screen number picks the root.
    char* host = nullptr;
    int display = 0;
    int screenNumber = 0;
    // When DISPLAY cannot be parsed, the first screen is used.
    if (!xcb_parse_display(nullptr, &host, &display, &screenNumber))
        screenNumber = 0;
    std::free(host);
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // The loop stops at the last root, so a screen number beyond the list picks the last screen
    // instead of running past it.
    for (int i = 0; i < screenNumber && roots.rem > 1; ++i)
        xcb_screen_next(&roots);
    return std::make_unique<XcbScreen>(connection, roots.data->root, &Monitors::DeviceRects);
}

XcbScreen::XcbScreen(xcb_connection_t* connection, xcb_window_t root, MonitorList monitors)
    : connection_(connection), root_(root), monitors_(std::move(monitors)) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    msbFirst_ = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    const xcb_screen_t* screen = nullptr;
    for (auto roots = xcb_setup_roots_iterator(setup); roots.rem; xcb_screen_next(&roots))
        if (roots.data->root == root)
            screen = roots.data;
    if (!screen)
        return;
    bounds_ = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
         xcb_format_next(&formats))
        if (formats.data->depth == screen->root_depth) {
            bitsPerPixel_ = formats.data->bits_per_pixel;
            scanlinePad_ = formats.data->scanline_pad;
        }
    if (const xcb_visualtype_t* visual = FindVisual(screen, screen->root_visual)) {
        auto channel = [](std::uint32_t mask) {
            Channel c;
            c.mask = mask;
            // Example: the mask 0xF800 gives shift 11 and 5 bits.
            c.shift = mask ? std::countr_zero(mask) : 0;
            c.bits = std::popcount(mask);
            return c;
        };
        red_ = channel(visual->red_mask);
        green_ = channel(visual->green_mask);
        blue_ = channel(visual->blue_mask);
    }
    // The memcpy fast path in Decode needs a 32-bit, LSB-first, 0xRRGGBB server layout on a
    // little-endian host, so the reply bytes already sit in memory as a QRgb.
    nativeRgb32_ = bitsPerPixel_ == 32 && !msbFirst_ && red_.mask == 0xFF0000 &&
                   green_.mask == 0xFF00 && blue_.mask == 0xFF &&
                   std::endian::native == std::endian::little;
}

int XcbScreen::Channel::Eight(std::uint32_t pixel) const {
    if (bits == 0)
        return 0;
    const std::uint32_t v = (pixel & mask) >> shift;
    // Channels of 8 bits or more keep their top 8 bits, so a 10-bit 1023 gives 1023 >> 2 = 255.
    if (bits >= 8)
        return static_cast<int>(v >> (bits - 8));
    const std::uint32_t max = (1u << bits) - 1;
    // Narrower channels are scaled with rounding: a 5-bit 31 gives (7905 + 15) / 31 = 255, and 16
    // gives (4080 + 15) / 31 = 132.
    return static_cast<int>((v * 255 + max / 2) / max);
}

QPoint XcbScreen::PointerPos() {
    auto reply =
        Own(xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr));
    if (!reply)
        return {};
    return {reply->root_x, reply->root_y};
}

void XcbScreen::MovePointer(QPoint point) {
    // With no source window, the pointer moves to absolute root coordinates. The flush sends the
    // request at once because nothing waits for a reply.
    xcb_warp_pointer(connection_, XCB_NONE, root_, 0, 0, 0, 0, static_cast<std::int16_t>(point.x()),
                     static_cast<std::int16_t>(point.y()));
    xcb_flush(connection_);
}

bool XcbScreen::OnMonitor(QPoint point) const {
    if (!bounds_.contains(point))
        return false;
    // With no callback or an empty list, every point inside the root counts as shown.
    const QList<QRect> monitors = monitors_ ? monitors_() : QList<QRect>{};
    if (monitors.isEmpty())
        return true;
    return std::any_of(monitors.begin(), monitors.end(),
                       [point](const QRect& m) { return m.contains(point); });
}

void XcbScreen::BlackenOffMonitor(QImage& image, const QRect& rect) const {
    const QList<QRect> monitors = monitors_ ? monitors_() : QList<QRect>{};
    if (monitors.isEmpty())
        return;
    QRegion shown;
    for (const QRect& m : monitors)
        shown += m;
    // What remains after the subtraction is the part of the rectangle on no monitor, such as the
    // gap below a shorter monitor; it is painted black in image coordinates.
    const QRegion off = QRegion(rect) - shown;
    if (off.isEmpty())
        return;
    QPainter painter(&image);
    for (const QRect& r : off)
        painter.fillRect(r.translated(-rect.topLeft()), Qt::black);
}

quillmere::ColorValue XcbScreen::Pixel(QPoint point) {
    // Only whole-byte pixels of up to 32 bits are read, because PixelAt assembles whole bytes into
    // a 32-bit value; other sizes read as black.
    if (!OnMonitor(point) || bitsPerPixel_ % 8 != 0 || bitsPerPixel_ > 32)
        return 0;
    auto reply =
        Own(xcb_get_image_reply(connection_,
                                xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_,
                                              static_cast<std::int16_t>(point.x()),
                                              static_cast<std::int16_t>(point.y()), 1, 1, ~0u),
                                nullptr));
    if (!reply || xcb_get_image_data_length(reply.get()) < bitsPerPixel_ / 8)
        return 0;
    const QRgb rgb = ToRgb(PixelAt(xcb_get_image_data(reply.get()), 0));
    return static_cast<quillmere::ColorValue>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

QImage XcbScreen::Area(const QRect& rect) {
    QImage out(rect.size(), QImage::Format_RGB32);
    const QRect inside = rect.intersected(bounds_);
    // Only the part outside the root needs filling here; Decode overwrites the rest.
    if (inside != rect)
        out.fill(Qt::black);
    if (inside.isEmpty())
        return out;
    auto reply = Own(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_,
                      static_cast<std::int16_t>(inside.x()), static_cast<std::int16_t>(inside.y()),
                      static_cast<std::uint16_t>(inside.width()),
                      static_cast<std::uint16_t>(inside.height()), ~0u),
        nullptr));
    if (!reply) {
        out.fill(Qt::black);
        return out;
    }
    // Each row is padded to the scanline pad in bits: width 3 at 24 bits with a pad of 32 gives 72
    // bits, rounded up to 96, which is 12 bytes.
    const int stride =
        (inside.width() * bitsPerPixel_ + scanlinePad_ - 1) / scanlinePad_ * scanlinePad_ / 8;
    // A reply shorter than the expected rows turns the whole area black instead of reading past
    // its data.
    if (xcb_get_image_data_length(reply.get()) < stride * inside.height()) {
        out.fill(Qt::black);
        return out;
    }
    Decode(xcb_get_image_data(reply.get()), stride, out, inside.topLeft() - rect.topLeft(),
           inside.size());
    // Runs after decoding, so it overrides whatever the server returned for off-monitor pixels.
    BlackenOffMonitor(out, rect);
    return out;
}

std::uint32_t XcbScreen::PixelAt(const std::uint8_t* row, int x) const {
    const int bytes = bitsPerPixel_ / 8;
    const std::uint8_t* p = row + x * bytes;
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        // Example: the bytes 0x12 0x34 0x56 of a 24-bit pixel give 0x123456 when MSB-first and
        // 0x563412 otherwise.
        const int shift = msbFirst_ ? 8 * (bytes - 1 - i) : 8 * i;
        v |= static_cast<std::uint32_t>(p[i]) << shift;
    }
    return v;
}

QRgb XcbScreen::ToRgb(std::uint32_t pixel) const {
    return qRgb(red_.Eight(pixel), green_.Eight(pixel), blue_.Eight(pixel));
}

void XcbScreen::Decode(const std::uint8_t* data, int stride, QImage& out, QPoint at,
                       QSize size) const {
    for (int y = 0; y < size.height(); ++y) {
        const std::uint8_t* row = data + y * stride;
        // The offset places the decoded block where the root's part falls inside the requested
        // rectangle.
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(at.y() + y)) + at.x();
        if (nativeRgb32_) {
            // The copied pixels get their top byte forced to 0xFF, so the image has opaque alpha
            // whatever the server sent in that byte.
            std::memcpy(line, row, static_cast<std::size_t>(size.width()) * 4);
            for (int x = 0; x < size.width(); ++x)
                line[x] |= 0xFF000000u;
            continue;
        }
        // Pixels that do not fill whole bytes (depths 1 and 4) are not decoded.
        if (bitsPerPixel_ % 8 != 0 || bitsPerPixel_ > 32) {
            std::fill(line, line + size.width(), qRgb(0, 0, 0));
            continue;
        }
        for (int x = 0; x < size.width(); ++x)
            line[x] = ToRgb(PixelAt(row, x));
    }
}
