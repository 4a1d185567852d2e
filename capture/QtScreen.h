// Screen reading through Qt's own calls: the reader for platforms without a direct one. Qt's
// logical positions are turned into device pixels screen by screen.
#pragma once

#include "ScreenReader.h"

class QtScreen : public ScreenReader {
public:
    QPoint PointerPos() override;
    void MovePointer(QPoint point) override;
    quillmere::ColorValue Pixel(QPoint point) override;
    QImage Area(const QRect& rect) override;
};
