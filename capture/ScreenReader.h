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

// What the desktop answers a request for a colour with: the colour the user picked, the user's
// cancel, or that the desktop cannot pick (no portal, no picker, a failed call).
struct PickAnswer {
    enum Outcome { Picked, Cancelled, Unavailable };
    Outcome outcome = Unavailable;
    quillmere::ColorValue colour = 0;
};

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
    // Asks the desktop for a colour; done runs once, later, on receiver's thread, with the
    // answer. Nothing runs when receiver is gone by then.
    virtual void Pick(QObject* receiver, std::function<void(PickAnswer)> done) {
        (void)receiver;
        done({PickAnswer::Unavailable, 0});
    }
};

// The reader for the platform the program runs on, made on first use and kept for the run.
ScreenReader& SystemScreen();
