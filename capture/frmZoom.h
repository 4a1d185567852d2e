// The magnifier: a small borderless window in the bottom-right corner of the screen that shows
// the pixels round the pointer ten times enlarged, with a grid and a marker round the pixel
// under the pointer. It follows the pointer by itself on its own timer.
#pragma once

#include <QBrush>
#include <QFrame>
#include <QImage>
#include <QWidget>

#include "quillmere/core.h"

class QTimer;
class ScreenReader;

// The view: a sunken 2-pixel panel showing an off-screen image, so a redraw shows in one step
// and an uncovered window repaints without reading the screen again.
class ZoomView : public QFrame {
public:
    explicit ZoomView(QWidget* parent);
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }
    // A white image of the drawing area's size.
    void ResetImage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage image_;
};

class frmZoom : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 133;
    static constexpr int kIntervalMs = 50;
    static constexpr int kRefreshMs = 250;

    explicit frmZoom(ScreenReader& screen, QWidget* parent = nullptr);

    ZoomView* picZoom;
    QTimer* tmrZoom;

    float ZoomFactor = 10.0f;
    qint32 LastX = 0;
    qint32 LastY = 0;
    qint32 ElapsedMs = 0;

    void InitZoom();
    void DrawZoom(int x, int y);
    void DrawGrid();
    void tmrZoom_Timer();

    // A pattern of 8 x 8 pixels, colour1 where x + y is even. A colour with its top bit set
    // names a system colour by its low byte.
    static QBrush MakeCheckerBrush(quillmere::ColorValue colour1, quillmere::ColorValue colour2);

    // How often the view was redrawn and the topmost placement renewed since the window opened.
    int Redraws() const { return redraws_; }
    int TopmostRenewals() const { return renewals_; }

private:
    void Form_Load();
    void MakeTopmost();

    ScreenReader& screen_;
    int redraws_ = 0;
    int renewals_ = 0;
};
