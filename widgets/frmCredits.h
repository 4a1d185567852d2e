// The credits: sixteen globes down the sides and a column of headings and names that scrolls
// upward in a loop. Positions are kept in fifteenths of a pixel, so the column moves 2.2 pixels
// a tick.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QTimer;
class QWidget;

class frmCredits : public QDialog {
    Q_OBJECT
public:
    explicit frmCredits(QWidget* parent = nullptr);

    // A fresh credits window, modal until closed.
    static void ShowCredits(QWidget* owner);

    static constexpr int kStartTop = 4200;   // just below the client area
    static constexpr int kRestartTop = 3000; // 200 pixels down, for every later pass
    static constexpr int kHeight = 7860;     // 524 pixels
    static constexpr int kStep = 33;         // per tick

    // The frame's top in fifteenths of a pixel.
    int FrameTop() const { return top_; }

    std::array<QLabel*, 16> img{}; // img01 .. img16
    QWidget* fme;
    QLabel* lblTitle;
    QLabel* lblDotLine;
    QLabel* lblProduct;
    QLabel* lblContributor1;
    QLabel* lblInterface;
    QLabel* lblContributor2;
    QLabel* lblTesting;
    QLabel* lblContributor3;
    QLabel* Label2;
    QTimer* Timer1;

    void Timer1_Timer();

private:
    void Form_Load();
    void PlaceFrame();

    int top_ = kStartTop;
};
