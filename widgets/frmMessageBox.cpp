/*
 * Builds the message-box window: a heading, a framed icon area holding four stacked pictures, a
 * message label and three buttons, which modMsgBox fills and shows later. Form_Load sizes and
 * centres the window and emits Opened. A button click emits Closed, stores the code for that
 * button's caption in modMsgBox::LastMsgResult and accepts. Enter and Escape are swallowed, and
 * the window flags ask for a title bar without a close button.
 */
#include "frmMessageBox.h"

#include "WindowLook.h"
#include "btn.h"
#include "modCenter.h"
#include "modMsgBox.h"
#include "msgbox_pictures.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

namespace {

void Paint(QWidget* w, QPalette::ColorRole role, QColor color) {
    QPalette pal = w->palette();
    pal.setColor(role, color);
    w->setPalette(pal);
}

} // namespace

frmMessageBox::frmMessageBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Quillmere"));
    WindowLook::SetWindowBackground(this);
    // Dark ink on the fixed blue, whatever the desktop's palette.
    Paint(this, QPalette::WindowText, Qt::black);
    CreateControls();
    Form_Load();
}

void frmMessageBox::CreateControls() {
    lblInfo = new QLabel(this);
    lblInfo->setGeometry(48, 8, 313, 20);
    lblInfo->setFont(WindowLook::DialogFont(12, true));
    lblInfo->setTextFormat(Qt::PlainText);

    Shape1 = new QFrame(this);
    Shape1->setGeometry(8, 32, 33, 41);
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Paint(Shape1, QPalette::WindowText, Qt::black);

    // All four share one position; the picture for i is drawn from MsgIcon value i, and ShowMsgBox
    // shows at most the one that matches, none for NoIcon (4).
    for (int i = 0; i < 4; ++i) {
        imgIcon[i] = new QLabel(this);
        imgIcon[i]->setGeometry(11, 36, 32, 32);
        imgIcon[i]->setPixmap(msgbox_pictures::Picture(static_cast<MsgIcon>(i)));
        imgIcon[i]->hide();
    }

    lblMessage = new QLabel(QStringLiteral("Message Popup"), this);
    lblMessage->setGeometry(48, 32, 315, 141);
    lblMessage->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblMessage->setFont(WindowLook::DialogFont(9.75));
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Paint(lblMessage, QPalette::WindowText, Qt::black);
    Paint(lblMessage, QPalette::Window, WindowLook::kTextBoxBackground);
    lblMessage->setAutoFillBackground(true);

    // These are only defaults: SetCaption replaces them for each message, and the result is taken
    // from the caption, not from the index.
    const std::array<QString, 3> captions{QStringLiteral("&OK"), QStringLiteral("&Cancel"),
                                          QStringLiteral("&Retry")};
    for (int i = 0; i < 3; ++i) {
        btnButton[i] = new btn(captions[i], this);
        btnButton[i]->setGeometry(48 + 88 * i, 176, 73, 25); // 48, 136, 224
        // i is captured by value, so each button reports its own index.
        connect(btnButton[i], &btn::Click, this, [this, i] { btnButton_Click(i); });
    }
    setTabOrder(btnButton[0], btnButton[1]);
    setTabOrder(btnButton[1], btnButton[2]);
}

void frmMessageBox::Form_Load() {
    modCenter::SetOuterSize(this, {377, 241});
    setFixedSize(size());
    modCenter::CenterOnScreen(this);
    // Emitted from the constructor, so Opened fires as soon as the window exists, before it is
    // shown.
    emit modMsgBox::Notifier()->Opened();
}

void frmMessageBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    btnButton[0]->setFocus();
}

// There is no default and no cancel button: Enter and Escape do nothing.
void frmMessageBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void frmMessageBox::btnButton_Click(int index) {
    // Closed goes out before the result is stored, so a slot on it still sees the previous
    // LastMsgResult.
    emit modMsgBox::Notifier()->Closed();
    // For example, a button captioned "&Retry" stores 4.
    modMsgBox::LastMsgResult =
        static_cast<short>(modMsgBox::ResultOfCaption(btnButton[index]->Caption()));
    accept();
}
