// Where a btn's caption puts ink: the dark pixels inside its focus rectangle, read from the
// grabbed face. Comparing a caption with the same caption without its "&" shows whether the
// marker was drawn as a character or as the underline it stands for.
#pragma once

#include "Shots.h"
#include "btn.h"

#include <QDebug>
#include <QImage>

struct CaptionInk {
    int left = -1, right = -1, top = -1, bottom = -1;
    int Width() const { return left < 0 ? 0 : right - left + 1; }
};

// Inside the dotted focus rectangle, which a focused button draws at (4, 3).
inline QRect InsideFocusRectangle(QSize face) {
    return {5, 4, face.width() - 11, face.height() - 9};
}

inline CaptionInk InkOf(const QImage& face) {
    CaptionInk ink;
    const QRect inside = InsideFocusRectangle(face.size());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(face.pixel(x, y)) >= 80)
                continue;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = ink.top < 0 ? y : std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

// The caption's ink as the button draws it, beside twins drawing the caption without its
// marker ("&Save" as "Save") and with the marker as a character ("&&Save", read "&Save").
struct MarkerCheck {
    int drawn = 0, plain = 0, literal = 0;
    bool underlined = false; // the face differs from the twin without the marker
    // The marker takes no room of its own (its underline may reach a pixel past the letter).
    bool ShownAsUnderline() const {
        return underlined && qAbs(drawn - plain) <= 2 && drawn + 3 < literal;
    }
};

inline MarkerCheck CheckMarker(btn& b) {
    const auto twin = [&b](const QString& caption) {
        btn other(caption, nullptr);
        other.SetFont(b.font());
        other.resize(b.size());
        return Shot(other);
    };
    const QString caption = b.Caption();
    const qsizetype amp = caption.indexOf(QLatin1Char('&'));
    QString plain = caption, literal = caption;
    if (amp >= 0) {
        plain.remove(amp, 1);
        literal.insert(amp, QLatin1Char('&'));
    }
    const QImage drawn = Shot(b), plainFace = twin(plain);
    const QRect inside = InsideFocusRectangle(drawn.size());
    return {InkOf(drawn).Width(), InkOf(plainFace).Width(), InkOf(twin(literal)).Width(),
            drawn.copy(inside) != plainFace.copy(inside)};
}

inline QDebug operator<<(QDebug debug, const MarkerCheck& c) {
    QDebugStateSaver saver(debug);
    return debug.nospace() << "ink " << c.drawn << " px wide, " << c.plain
                           << " without the marker, " << c.literal
                           << " with the marker as a character; underlined: " << c.underlined;
}
