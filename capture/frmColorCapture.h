// The capture window: the user drags its crosshair over the screen, sees the colour under the
// pointer in four forms, and OK makes it one colour of the design.
#pragma once

#include <QWidget>
#include <array>

#include "CaptureTarget.h"
#include "ScreenReader.h"
#include "quillmere/core.h"

class btn;
class frmZoom;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;

class frmColorCapture : public QWidget {
    Q_OBJECT
public:
    explicit frmColorCapture(CaptureTarget target, ScreenReader& screen = SystemScreen(),
                             QWidget* parent = nullptr);
    ~frmColorCapture() override;

    CaptureTarget Target() const { return target_; }
    // The colour the swatch shows.
    quillmere::ColorValue SwatchColor() const { return swatch_; }
    // The magnifier while a capture runs, else null.
    frmZoom* Zoom() const { return zoom_; }
    bool Capturing() const { return zoom_ != nullptr; }
    // A request to the desktop's own picker is waiting for its answer.
    bool Asking() const { return asking_; }

    QLabel* picColor;
    QLabel* picCursor;
    QGroupBox* fraColorInfo;
    QLabel* lblColor;
    QLineEdit* txtColor;
    QLabel* lblHTML;
    QLineEdit* txtHTML;
    QLabel* lblRed;
    QLineEdit* txtRed;
    QLabel* lblGreen;
    QLineEdit* txtGreen;
    QLabel* lblBlue;
    QLineEdit* txtBlue;
    QGroupBox* fraBorder;
    btn* btnOK;
    QTimer* timSpy;
    // The one line shown when the desktop gives no colour; hidden until then.
    QLabel* lblMessage;

    void picCursor_MouseDown();
    void picCursor_MouseUp();
    void timSpy_Timer();
    void btnOK_MouseDown();

signals:
    // OK: the text of txtHTML and the swatch's colour for the target.
    void Applied(CaptureTarget target, const QString& text, quillmere::ColorValue colour);
    // The window is closing, by OK or by its close box.
    void Unloaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateInfoFrame();
    void Form_Load();
    void SetSwatch(quillmere::ColorValue colour);
    void EndCapture();
    void CancelCapture();
    void ShowReading(quillmere::ColorValue colour);
    // Where the desktop picks the colour: ask it, and take its answer as a finished drag.
    void AskDesktop();
    void ShowMessage(const QString& text);

    // What the five fields, the swatch and OK showed before the press, for Esc.
    struct Shown {
        QString color, html, red, green, blue;
        quillmere::ColorValue swatch = 0;
        bool okVisible = false;
    };
    Shown beforePress_;

    CaptureTarget target_;
    ScreenReader& screen_;
    quillmere::ColorValue swatch_ = 0;
    frmZoom* zoom_ = nullptr;
    bool asking_ = false;
};
