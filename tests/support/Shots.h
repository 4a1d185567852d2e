// Screenshots for checking looks: a widget as it paints itself, or the screen where a widget is
// shown (real pixels, under an X server), and pixels as texts that a failed comparison prints.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

// The widget as it paints itself, one 32-bit pixel each.
QImage Shot(QWidget& widget);

// The screen's pixels where the widget's area (in its own coordinates) is shown.
QImage ScreenShotOf(QWidget& widget, QRect area);
QColor ScreenPixelOf(QWidget& widget, QPoint at);

// "#rrggbb", so that a wrong pixel reads as a colour.
QString Hex(QRgb pixel);
