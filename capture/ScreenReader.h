// What the capture window and the magnifier need of the screen: where the pointer is and which
// colours the screen shows. Positions are device pixels of the virtual screen (the X root
// window on X11); a pixel outside every monitor (left of the first, in a gap between two of
// different sizes) reads as black.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>
#include <optional>

class QObject;

#include "quillmere/core.h"

class ScreenReader {
public:
    virtual ~ScreenReader() = default;

    // The pointer's hotspot.
    virtual QPoint PointerPos() = 0;
    // Puts the pointer's hotspot on this pixel.
    virtual void MovePointer(QPoint point) = 0;
    // The colour the screen shows at this point, whichever window covers it.
    virtual quillmere::ColorValue Pixel(QPoint point) = 0;
    // The pixels of the rectangle as an RGB32 image of the rectangle's size; whatever lies
    // outside every screen is black.
    virtual QImage Area(const QRect& rect) = 0;

    // True where the program may not read the screen and the desktop picks a colour instead:
    // the capture window then asks Pick and shows no magnifier.
    virtual bool PicksByItself() const { return false; }
    // Asks the desktop for a colour; done runs once, later, on receiver's thread, with the colour
    // or with nothing when the desktop cannot pick or the user cancelled. Nothing runs when
    // receiver is gone by then.
    virtual void Pick(QObject* receiver,
                      std::function<void(std::optional<quillmere::ColorValue>)> done) {
        (void)receiver;
        done(std::nullopt);
    }
};

// The reader for the platform the program runs on, made on first use and kept for the run.
ScreenReader& SystemScreen();
