// The window of the program's message box. modMsgBox fills and shows it; its controls are
// public so that the module, and tests answering the box, can reach them.
#pragma once

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class btn;

class frmMessageBox : public QDialog {
    Q_OBJECT
public:
    explicit frmMessageBox(QWidget* parent = nullptr);

    QLabel* lblInfo = nullptr;
    QFrame* Shape1 = nullptr;
    std::array<QLabel*, 4> imgIcon{};
    QLabel* lblMessage = nullptr;
    std::array<btn*, 3> btnButton{};

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void Form_Load();
    void btnButton_Click(int index);
};
