// The code window: the HTML form of the design, to copy into a page's head.
#pragma once

#include <QDialog>

class btn;
class QLabel;
class QPlainTextEdit;

class frmCode : public QDialog {
    Q_OBJECT
public:
    explicit frmCode(QWidget* parent = nullptr);

    // The Generate Code command: a fresh window showing the code, modal until closed.
    static void ShowCode(QWidget* owner, const QString& code);

    QLabel* Label1;
    QLabel* Label2;
    QPlainTextEdit* txtHTMLCode;
    btn* btnCopy;
    btn* btnClose;

private:
    void Form_Load();
    void btnCopy_MouseDown();
    void btnClose_MouseDown();
};
