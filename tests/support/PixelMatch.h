// Colour matching for screenshots: a browser may round a colour by a step or two.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdlib>

inline bool NearColor(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

// How many pixels of the area have (nearly) the colour.
inline int CountNearColor(const QImage& image, QRect area, QColor color) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += NearColor(image.pixelColor(x, y), color) ? 1 : 0;
    return n;
}
