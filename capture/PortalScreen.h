// Screen reading on a desktop that lets no program read the screen (Wayland): the program asks
// the desktop's portal to pick a colour (org.freedesktop.portal.Screenshot, PickColor) and the
// desktop's own picker lets the user click a pixel. The pointer and pixels read as nothing.
#pragma once

#include "ScreenReader.h"

#include <QObject>

class PortalScreen : public QObject, public ScreenReader {
    Q_OBJECT
public:
    explicit PortalScreen(QObject* parent = nullptr);

    QPoint PointerPos() override { return {}; }
    void MovePointer(QPoint) override {}
    quillmere::ColorValue Pixel(QPoint) override { return 0; }
    QImage Area(const QRect& rect) override;

    bool PicksByItself() const override { return true; }
    void Pick(QObject* receiver, std::function<void(PickAnswer)> done) override;
};
