// The enlarged mock-up of the top of a vertical scrollbar (the container Frame1): 21 flat
// coloured pieces, each showing one of the seven scrollbar parts.
#pragma once

#include <QColor>
#include <QFrame>
#include <QWidget>
#include <array>

#include "quillmere/core.h"

namespace modMockup {
inline constexpr int kPieceCount = 21;
// The part (ScrollbarPart index) that each piece shows; fixed for the whole run.
extern const std::array<int, kPieceCount> PiecePart;
} // namespace modMockup

class ScrollbarMockup : public QWidget {
    Q_OBJECT
public:
    explicit ScrollbarMockup(QWidget* parent = nullptr);

    // Gives every piece of the part the colour, and touches nothing else.
    void PaintPart(int part, quillmere::ColorValue color);

    QWidget* Piece(int index) const { return scrollbar[index]; }
    QColor PieceColor(int index) const;

signals:
    void scrollbar_MouseMove(int piece);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreatePieces();
    void StackPieces();
    void SetPieceColor(int index, QColor color);

    std::array<QFrame*, modMockup::kPieceCount> scrollbar{};
};
