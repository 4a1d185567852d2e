/*
 * Computes and applies a window's outer size and centred position. SetOuterSize and CenterOnScreen
 * both fall back on kTypicalFrame while the real frame is unknown, so they can run before the
 * window is first shown.
 */
#include "modCenter.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace modCenter {

QPoint CenteredPosition(QSize screen, QSize outer) {
    // For example, on a 1024 by 768 screen with a 456 by 352 window: top = 364.8 - 176 = 188.8,
    // which rounds to 189, and left = 512 - 228 = 284.
    const float top = (static_cast<float>(screen.height()) * 0.95f) / 2.0f -
                      static_cast<float>(outer.height()) / 2.0f;
    const float left =
        static_cast<float>(screen.width()) / 2.0f - static_cast<float>(outer.width()) / 2.0f;
    return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top))};
}

QPoint PlacementOn(const QRect& screen, const QRect& available, QSize outer) {
    const QPoint pos = screen.topLeft() + CenteredPosition(screen.size(), outer);
    const QRect room = available.isValid() ? available : screen;
    // Only the top and left are clamped; a large window can still run past the right or bottom.
    return {std::max(pos.x(), room.left()), std::max(pos.y(), room.top())};
}

void SetOuterSize(QWidget* window, QSize outer) {
    QSize frame = window->frameGeometry().size() - window->geometry().size();
    // isEmpty is true when either dimension is zero or less, as when no frame has been set yet.
    if (!window->isVisible() || frame.isEmpty())
        frame = kTypicalFrame;
    window->resize(outer - frame);
}

void CenterOnScreen(QWidget* window) {
    // A window not yet on a screen falls back to the primary one; with no screen at all nothing
    // moves.
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QSize outer = window->frameGeometry().size();
    if (!window->isVisible() || outer == window->size())
        outer = window->size() + kTypicalFrame;
    window->move(PlacementOn(screen->geometry(), screen->availableGeometry(), outer));
}

} // namespace modCenter
