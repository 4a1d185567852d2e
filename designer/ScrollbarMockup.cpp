#include "ScrollbarMockup.h"

#include "WindowLook.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPalette>

namespace modMockup {
const std::array<int, kPieceCount> PiecePart = {
    3, 3, 2, 2, 0, 4, 5, 4, 3, 3, 2, 2, 0, 4, 4, 5, 1, 1, 1, 5, 6,
};
} // namespace modMockup

namespace {

struct PiecePlace {
    int x, y, width, height;
    int stack; // 1 is frontmost; 0 for the glyph bars, which live inside the face piece
};

constexpr int kFacePiece = 4;
constexpr int kTrackPiece = 20;

// Positions relative to Frame1, except the glyph bars 16-18, relative to piece 4.
constexpr std::array<PiecePlace, modMockup::kPieceCount> kPlaces = {{
    {33, 14, 129, 17, 14},  // 0  button, outer top edge
    {16, 14, 17, 121, 10},  // 1  button, outer left edge
    {33, 32, 113, 17, 12},  // 2  button, inner top edge
    {33, 48, 17, 73, 11},   // 3  button, inner left edge
    {48, 48, 97, 73, 18},   // 4  button face
    {145, 32, 17, 89, 17},  // 5  button, inner right edge
    {160, 14, 17, 353, 13}, // 6  outer right edge of button and thumb
    {33, 121, 129, 17, 16}, // 7  button, inner bottom edge
    {16, 151, 146, 17, 8},  // 8  thumb, outer top edge
    {16, 168, 17, 185, 1},  // 9  thumb, outer left edge
    {33, 168, 113, 16, 7},  // 10 thumb, inner top edge
    {33, 184, 17, 153, 6},  // 11 thumb, inner left edge
    {48, 183, 97, 153, 5},  // 12 thumb face
    {145, 168, 17, 185, 3}, // 13 thumb, inner right edge
    {33, 336, 113, 17, 2},  // 14 thumb, inner bottom edge
    {16, 135, 145, 17, 9},  // 15 button, outer bottom edge
    {40, 24, 9, 9, 0},      // 16 arrow glyph, top bar
    {31, 32, 28, 9, 0},     // 17 arrow glyph, middle bar
    {24, 40, 41, 9, 0},     // 18 arrow glyph, bottom bar
    {16, 350, 145, 17, 4},  // 19 thumb, outer bottom edge
    {15, 367, 163, 67, 15}, // 20 track below the thumb
}};

constexpr int kDeepestStack = 18;

// Shape1, the outline round button and thumb: 163 x 354 pixels at 15,13.
constexpr QRect kShape1(15, 13, 163, 354);

// The main window paints itself blue; the mock-up keeps the platform's own colours, so every
// colour it uses is pinned here instead of being inherited from its parent.
QPalette PlatformPalette() {
    QPalette platform = QApplication::palette();
    QPalette pinned;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto g = static_cast<QPalette::ColorGroup>(group);
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            pinned.setBrush(g, r, platform.brush(g, r));
        }
    }
    return pinned;
}

} // namespace

ScrollbarMockup::ScrollbarMockup(QWidget* parent) : QWidget(parent) {
    setFixedSize(192, 447);
    setPalette(PlatformPalette());
    setAutoFillBackground(true);
    // A move over the bare frame must not reach the main window, whose handler would clear the
    // highlight.
    setAttribute(Qt::WA_NoMousePropagation);
    CreatePieces();
    StackPieces();
}

void ScrollbarMockup::CreatePieces() {
    for (int i = 0; i < modMockup::kPieceCount; ++i) {
        const bool glyph = kPlaces[i].stack == 0;
        auto* piece = new QFrame(glyph ? static_cast<QWidget*>(scrollbar[kFacePiece]) : this);
        const PiecePlace& at = kPlaces[i];
        piece->setGeometry(at.x, at.y, at.width, at.height);
        piece->setAutoFillBackground(true);
        piece->setMouseTracking(true);
        piece->installEventFilter(this);
        scrollbar[i] = piece;
        const auto part = static_cast<quillmere::ScrollbarPart>(modMockup::PiecePart[i]);
        SetPieceColor(i, WindowLook::ToQColor(quillmere::StartingColor(part)));
    }
    scrollbar[kTrackPiece]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    scrollbar[kTrackPiece]->setLineWidth(2);
}

// Raising from the deepest piece to the frontmost leaves stack 1 on top.
void ScrollbarMockup::StackPieces() {
    for (int stack = kDeepestStack; stack >= 1; --stack) {
        for (int i = 0; i < modMockup::kPieceCount; ++i) {
            if (kPlaces[i].stack == stack) {
                scrollbar[i]->raise();
            }
        }
    }
}

void ScrollbarMockup::PaintPart(int part, quillmere::ColorValue color) {
    for (int i = 0; i < modMockup::kPieceCount; ++i) {
        if (modMockup::PiecePart[i] == part) {
            SetPieceColor(i, WindowLook::ToQColor(color));
        }
    }
}

QColor ScrollbarMockup::PieceColor(int index) const {
    return scrollbar[index]->palette().color(QPalette::Window);
}

void ScrollbarMockup::SetPieceColor(int index, QColor color) {
    QPalette pal = scrollbar[index]->palette();
    pal.setColor(QPalette::Window, color);
    scrollbar[index]->setPalette(pal);
}

void ScrollbarMockup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    // A stroked QRect covers one pixel more than its size each way.
    painter.drawRect(kShape1.adjusted(0, 0, -1, -1));
}

// Each piece reports its own number; the move stops there, so a glyph bar is never also
// reported as the face piece that holds it.
bool ScrollbarMockup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove) {
        return QWidget::eventFilter(watched, event);
    }
    for (int i = 0; i < modMockup::kPieceCount; ++i) {
        if (scrollbar[i] == watched) {
            emit scrollbar_MouseMove(i);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
