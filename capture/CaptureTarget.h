// Which colour of the design a capture window sets.
#pragma once

#include <QString>

#include "quillmere/core.h"

enum class CaptureTarget : int {
    Face = 0,
    Arrow = 1,
    Highlight = 2,
    ThreeDLight = 3,
    Shadow = 4,
    DarkShadow = 5,
    Track = 6,
    Base = 7,
};

namespace modCapture {

inline CaptureTarget PartTarget(int index) {
    return static_cast<CaptureTarget>(index);
}

// Writes a captured text and colour into the design: the part's text and colour, or the base
// text and colour. The text is kept as typed, so it may differ from the colour.
void WriteCapture(quillmere::ScrollbarDesign& design, CaptureTarget target, const QString& text,
                  quillmere::ColorValue colour);

} // namespace modCapture
