#include "pictures.h"

#include <QPainter>
#include <QPixmap>

namespace pictures {

QIcon WindowIcon() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x20, 0x40, 0x80));
    p.setBrush(QColor(0x9A, 0xC0, 0xED));
    p.drawRoundedRect(QRectF(6.5, 1.5, 19, 29), 3, 3);
    p.setBrush(QColor(0x46, 0x87, 0xD0));
    p.drawRect(QRectF(9.5, 9.5, 13, 12));
    return QIcon(pm);
}

} // namespace pictures
