// Screen reading through Qt's own calls: the reader for platforms without a direct one.
#pragma once

#include "ScreenReader.h"

class QtScreen : public ScreenReader {
public:
    QPoint PointerPos() override;
    quillmere::ColorValue Pixel(QPoint point) override;
    QImage Area(const QRect& rect) override;
};
