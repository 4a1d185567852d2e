#include "frmZoom.h"

#include "Monitors.h"
#include "ScreenReader.h"
#include "WindowLook.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <cmath>

using quillmere::ColorValue;

namespace {
constexpr ColorValue kGrey = 0x808080;
constexpr ColorValue kSilver = 0xC0C0C0;
constexpr ColorValue kSystemColourFlag = 0x80000000u;

// The few system colours a caller may name, by their classic indices.
QColor SystemColour(int index) {
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 5: // window
        return pal.color(QPalette::Base);
    case 8: // window text
        return pal.color(QPalette::Text);
    case 13: // highlight
        return pal.color(QPalette::Highlight);
    case 14: // highlighted text
        return pal.color(QPalette::HighlightedText);
    case 16: // button shadow
        return pal.color(QPalette::Dark);
    case 18: // button text
        return pal.color(QPalette::ButtonText);
    case 20: // button highlight
        return pal.color(QPalette::Light);
    default: // button face and the rest
        return pal.color(QPalette::Button);
    }
}

QColor Resolve(ColorValue colour) {
    if (colour & kSystemColourFlag)
        return SystemColour(static_cast<int>(colour & 0xFF));
    return WindowLook::ToQColor(colour);
}
} // namespace

ZoomView::ZoomView(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
}

void ZoomView::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (image_.size() != contentsRect().size())
        ResetImage();
}

void ZoomView::ResetImage() {
    image_ = QImage(contentsRect().size(), QImage::Format_RGB32);
    image_.fill(Qt::white);
}

void ZoomView::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.drawImage(contentsRect().topLeft(), image_);
    }
    QFrame::paintEvent(event);
}

frmZoom::frmZoom(ScreenReader& screen, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      screen_(screen) {
    setWindowTitle(QStringLiteral("Screen Zoom"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kSize, kSize);
    picZoom = new ZoomView(this);
    tmrZoom = new QTimer(this);
    tmrZoom->setInterval(kIntervalMs);
    connect(tmrZoom, &QTimer::timeout, this, &frmZoom::tmrZoom_Timer);
    Form_Load();
    tmrZoom->start();
}

void frmZoom::Form_Load() {
    // The whole screen counts, so the window may lie over a panel. It stays on the monitor the
    // pointer was on when it opened, wherever the pointer goes next.
    if (QScreen* screen = Monitors::ScreenAtDevice(screen_.PointerPos())) {
        const QRect g = screen->geometry();
        move(g.x() + g.width() - width(), g.y() + g.height() - height());
    }
    picZoom->setGeometry(rect());
    picZoom->ResetImage();
    InitZoom();
}

void frmZoom::InitZoom() {
    LastX = -100;
    ZoomFactor = 10.0f;
    MakeTopmost();
}

void frmZoom::MakeTopmost() {
    // Qt keeps the stays-on-top hint; raising renews the place above other topmost windows
    // without taking the activation.
    raise();
}

void frmZoom::tmrZoom_Timer() {
    if (isMinimized())
        return;
    ElapsedMs += kIntervalMs;
    const QPoint p = screen_.PointerPos();
    if (p.x() != LastX || p.y() != LastY || ElapsedMs >= kRefreshMs) {
        DrawZoom(p.x(), p.y());
        if (ElapsedMs >= kRefreshMs) {
            MakeTopmost();
            ++renewals_;
        }
        ElapsedMs = 0;
    }
    LastX = p.x();
    LastY = p.y();
}

void frmZoom::DrawZoom(int x, int y) {
    QImage& view = picZoom->Image();
    const int W = view.width();
    const int H = view.height();
    const float Z = ZoomFactor;
    const int sx = x - static_cast<int>(std::floor(W / 2.0f / Z));
    const int sy = y - static_cast<int>(std::floor(H / 2.0f / Z));
    int sw = static_cast<int>(std::floor(W / Z));
    int sh = static_cast<int>(std::floor(H / Z));
    int dw = static_cast<int>(std::floor(Z * sw));
    int dh = static_cast<int>(std::floor(Z * sh));
    // One more source column or row when the whole ones leave a strip of the view uncovered.
    if (dw < W) {
        ++sw;
        dw = static_cast<int>(std::lround(dw + Z));
    }
    if (dh < H) {
        ++sh;
        dh = static_cast<int>(std::lround(dh + Z));
    }

    view.fill(Qt::white);
    const QImage source = screen_.Area(QRect(sx, sy, sw, sh));
    // Nearest neighbour: each source pixel becomes a solid square.
    const int cw = std::min(dw, W);
    const int ch = std::min(dh, H);
    for (int vy = 0; vy < ch; ++vy) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(vy * sh / dh));
        auto* out = reinterpret_cast<QRgb*>(view.scanLine(vy));
        for (int vx = 0; vx < cw; ++vx)
            out[vx] = in[vx * sw / dw];
    }
    DrawGrid();
    ++redraws_;
    picZoom->update();
}

void frmZoom::DrawGrid() {
    const float Z = ZoomFactor;
    if (Z < 3)
        return;
    QImage& view = picZoom->Image();
    const QImage pattern =
        MakeCheckerBrush(kGrey, kSilver).textureImage().convertToFormat(QImage::Format_RGB32);
    // A pattern fill: the pattern repeats from the image's origin, as a pattern brush does.
    const auto fill = [&](int x, int y, int w, int h) {
        const QRect r = QRect(x, y, w, h).intersected(view.rect());
        for (int py = r.top(); py <= r.bottom(); ++py) {
            const auto* in = reinterpret_cast<const QRgb*>(pattern.constScanLine(py & 7));
            auto* out = reinterpret_cast<QRgb*>(view.scanLine(py));
            for (int px = r.left(); px <= r.right(); ++px)
                out[px] = in[px & 7];
        }
    };
    const auto w = static_cast<qint16>(view.width());
    const auto h = static_cast<qint16>(view.height());
    for (float g = 0; g <= w; g += Z)
        fill(static_cast<int>(std::floor(g)), 0, 1, h);
    for (float g = 0; g <= h; g += Z)
        fill(0, static_cast<int>(std::floor(g)), w, 1);
    // The marker: four bars round the pixel under the pointer; halves round to even.
    const int a = static_cast<int>(std::nearbyint(h / 2.0 - 9));
    const int b = static_cast<int>(std::nearbyint(h / 2.0 + 6));
    fill(a, a, 18, 5);
    fill(a, a, 5, 18);
    fill(a, b, 18, 5);
    fill(b, a, 5, 18);
}

QBrush frmZoom::MakeCheckerBrush(ColorValue colour1, ColorValue colour2) {
    const QRgb one = Resolve(colour1).rgb();
    const QRgb two = Resolve(colour2).rgb();
    QImage pattern(8, 8, QImage::Format_RGB32);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            pattern.setPixel(column, row, (row + column) % 2 == 0 ? one : two);
    return QBrush(pattern);
}
