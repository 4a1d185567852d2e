// The about box: the product's picture, a notice, a legal warning, and buttons for closing,
// the credits and the system-information tool. Its buttons act on the press of any mouse button.
#pragma once

#include <QDialog>

#include "Dialogs.h"
#include "SystemTools.h"

class btn;
class QFrame;
class QLabel;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(Dialogs& dialogs, SystemTools& tools = RealSystemTools(),
                      QWidget* parent = nullptr);

    // The Help menu's About command: a fresh about box, modal until closed.
    static void ShowAbout(QWidget* owner, Dialogs& dialogs);

    // Starts the first system-information tool found on PATH; when none is found or it does
    // not start, says "System Information Is Unavailable At This Time".
    void StartSysInfo();

    QLabel* lblInfo;
    QLabel* lblWarning;
    QFrame* Line1;      // top
    QFrame* Line2;      // bottom
    QFrame* Line3;      // left
    QFrame* Line4;      // right
    btn* btnSystemInfo; // "&OK"
    btn* btnCredits;
    btn* btn1; // "&System Info..."

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void btnSystemInfo_MouseDown();
    void btnCredits_MouseDown();
    void btn1_MouseDown();

    Dialogs& dialogs_;
    SystemTools& tools_;
};
