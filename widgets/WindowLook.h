// The look every window of the program shares.
#pragma once

#include <QColor>
#include <QFont>

#include "quillmere/core.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPalette;
class QRect;
class QWidget;

namespace WindowLook {

inline constexpr QColor kWindowBackground{0x9A, 0xC0, 0xED};
inline constexpr QColor kTextBoxBackground{0xD9, 0xE7, 0xF5};
// Text on the fixed backgrounds above keeps the classic desktop's ink whatever the desktop's
// palette: a dark or high-contrast palette's light text would vanish on them.
inline constexpr QColor kInk{0x00, 0x00, 0x00};
inline constexpr QColor kDisabledInk{0xBE, 0xBE, 0xBE};
inline constexpr QColor kHighlightInk{0x00, 0x00, 0x80};
// Greyed text that still reads: 4.9:1 on the window's blue and 7.4:1 on a text box, where the
// classic grey above all but vanishes on the blue (1.0:1). For windows whose controls are greyed
// out while the user works, not just at a glance.
inline constexpr QColor kLegibleDisabledInk{0x47, 0x47, 0x47};

// The fixed ink for text, window text and button text, enabled and disabled.
void SetFixedInk(QPalette& palette);
// The window and every control on it grey their text in kLegibleDisabledInk.
void UseLegibleDisabledInk(QWidget* window);

// The program's windows name the classic desktop fonts; this maps each to the closest font a
// Linux desktop has with the same metrics, so captions fit the places they were sized for.
void InstallFontSubstitutes();

// Reads the desktop's font configuration on a thread of its own, so that the reading overlaps the
// application object's connection to the display instead of delaying the first window. Called
// once, before the application object; the first dialog font waits for it to end.
void StartReadingFontConfiguration();

// "MS Sans Serif" at the given size. Where it is missing, the first installed substitute of
// InstallFontSubstitutes stands in, chosen once; with none installed, fontconfig chooses.
QFont DialogFont(double pointSize = 8.25, bool bold = false);

// Fixed-size window with the program's background colour, its fixed ink and dialog font.
void SetWindowBackground(QWidget* window);
void SetTextBoxBackground(QWidget* box);
// A text box placed in its parent, with no inner margins and the text-box background.
QLineEdit* MakeTextBox(QWidget* parent, const QRect& geometry);
// A group frame without caption: an etched line whose top is the control's top, round an inside
// that keeps the window's colour (the style's own frame starts lower and tints the inside).
QGroupBox* MakeGroupFrame(QWidget* parent, const QRect& geometry);
// A drop-down list that takes no typing, filled flat with the text-box background (the style
// draws such a list as a button, with a gradient of its own).
QComboBox* MakeDropDownList(QWidget* parent, const QRect& geometry);
// Label text in this colour while enabled; a disabled label keeps the desktop's greyed text.
void SetTextColor(QWidget* label, const QColor& color);

// A design's colours (0x00BBGGRR) and Qt's.
QColor ToQColor(quillmere::ColorValue value);
quillmere::ColorValue ToColorValue(const QColor& color);

// Label text in the classic desktop's highlight colour. The desktop's own highlight reads
// poorly on the window's blue in every palette (under 2:1 in the default one).
void SetHighlightText(QWidget* label);

} // namespace WindowLook
