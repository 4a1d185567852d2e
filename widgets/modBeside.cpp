/*
 * Places a window beside its owner. BesidePosition does the arithmetic on plain rectangles, and
 * PlaceBeside supplies the owner's screen area, the owner's frame and the window's outer size.
 * QRect's right() and bottom() are one less than the true edge, hence the +1s.
 */
#include "modBeside.h"

#include "modCenter.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace modBeside {

QPoint BesidePosition(const QRect& available, const QRect& owner, const QRect& keepClear,
                      QSize outer) {
    // For example, with the bottom at 1079 and an outer height of 300, lowest is 780: an owner top
    // of 900 gives 780, and one above the area gives available.top().
    const int lowest = available.bottom() + 1 - outer.height();
    const int y = std::max(available.top(), std::min(owner.top(), lowest));
    const int right = owner.right() + 1 + kGap;
    if (right + outer.width() <= available.right() + 1)
        return {right, y};
    const int left = owner.left() - kGap - outer.width();
    if (left >= available.left())
        return {left, y};
    const int atRightEdge = std::max(available.left(), available.right() + 1 - outer.width());
    const int atLeftEdge = available.left();
    const auto covered = [&](int x) {
        const QRect over = QRect(QPoint(x, y), outer).intersected(keepClear);
        return over.width() * over.height();
    };
    // On a tie the right edge wins.
    return {covered(atRightEdge) <= covered(atLeftEdge) ? atRightEdge : atLeftEdge, y};
}

void PlaceBeside(QWidget* window, const QWidget* owner, const QRect& keepClear) {
    const QScreen* screen = owner->screen();
    if (!screen)
        return;
    QSize outer = window->frameGeometry().size();
    // Before the window is shown, or while no frame is reported, the outer size is estimated with
    // kTypicalFrame.
    if (!window->isVisible() || outer == window->size())
        outer = window->size() + modCenter::kTypicalFrame;
    window->move(
        BesidePosition(screen->availableGeometry(), owner->frameGeometry(), keepClear, outer));
}

} // namespace modBeside
