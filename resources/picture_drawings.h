// How the program's pictures are drawn: the source of the pictures. The toolbar icons, the lights
// and the window icon are drawn once at build time (bake_pictures) and shipped as pixels; the
// program itself draws only the product panel, when base mode first shows it.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace pictures::drawn {
// Every picture is premultiplied ARGB on transparency; a null image for an unknown key or index.
QImage WindowPicture(int size);
QStringList ToolbarKeys();
QImage ToolbarIcon(const QString& key);
QImage Light(int index);
QImage ProductPanel();

// Decorative lettering for the pictures that carry the product's name: the text outline filled
// with two colours running along `direction` of its box, over a soft shadow `shadow` pixels
// down and right, with a dark outline and a thin light edge.
void Lettering(QPainter& p, const QPainterPath& path, QColor from, QColor to,
               Qt::Orientation direction = Qt::Horizontal, qreal shadow = 3);

inline constexpr int kWindowIconSizes[] = {16, 24, 32, 48, 64};
} // namespace pictures::drawn
