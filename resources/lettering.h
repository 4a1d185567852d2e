// Decorative lettering shared by the pictures that carry the product's name.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace pictures {
// Fills the text outline with two colours running along `direction` of its box, over a soft
// shadow `shadow` pixels down and right, with a dark outline and a thin light edge.
void Lettering(QPainter& p, const QPainterPath& path, QColor from, QColor to,
               Qt::Orientation direction = Qt::Horizontal, qreal shadow = 3);
} // namespace pictures
