#include "modMsgBox.h"

#include "btn.h"
#include "frmMessageBox.h"

#include <QLabel>
#include <QPointer>

namespace modMsgBox {

short LastMsgResult = 0;

namespace {

// The window of the message being prepared or shown; a new one for every message.
QPointer<frmMessageBox> form;

frmMessageBox& Form() {
    if (!form)
        form = new frmMessageBox;
    return *form;
}

} // namespace

MsgBoxNotifier* Notifier() {
    static MsgBoxNotifier notifier;
    return &notifier;
}

void SetHeading(const QString& text) {
    Form().lblInfo->setText(text);
}

std::array<QString, 3> CaptionsOf(MsgButtonSet style) {
    const QString ok = QStringLiteral("&OK"), cancel = QStringLiteral("&Cancel");
    const QString yes = QStringLiteral("&Yes"), no = QStringLiteral("&No");
    const QString retry = QStringLiteral("&Retry");
    switch (style) {
    case MsgButtonSet::OkCancel:
        return {ok, cancel, {}};
    case MsgButtonSet::YesNo:
        return {yes, no, {}};
    case MsgButtonSet::YesNoCancel:
        return {yes, no, cancel};
    case MsgButtonSet::RetryCancel:
        return {retry, cancel, {}};
    case MsgButtonSet::RetryIgnoreAbort:
        return {retry, QStringLiteral("&Ignore"), QStringLiteral("&Abort")};
    case MsgButtonSet::OkOnly:
        break;
    }
    // Any other value gets the OK button too, so that the window can always be answered.
    return {ok, {}, {}};
}

MsgResult ResultOfCaption(const QString& caption) {
    static const std::array<QString, 7> table{QStringLiteral("&OK"),    QStringLiteral("&Yes"),
                                              QStringLiteral("&No"),    QStringLiteral("&Cancel"),
                                              QStringLiteral("&Retry"), QStringLiteral("&Ignore"),
                                              QStringLiteral("&Abort")};
    for (std::size_t i = 0; i < table.size(); ++i)
        if (caption == table[i])
            return static_cast<MsgResult>(i);
    return MsgResult::Other;
}

void ShowMsgBox(const QString& message, MsgButtonSet style, MsgIcon icon) {
    frmMessageBox& box = Form();
    box.lblMessage->setText(message);
    for (int i = 0; i < 4; ++i)
        box.imgIcon[i]->setVisible(static_cast<int>(icon) == i);
    const std::array<QString, 3> captions = CaptionsOf(style);
    for (int i = 0; i < 3; ++i) {
        box.btnButton[i]->hide();
        if (!captions[i].isEmpty()) {
            box.btnButton[i]->SetCaption(captions[i]);
            box.btnButton[i]->show();
        }
    }
    box.exec();
    // Closed by a button or any other way, the window goes with all its contents.
    delete form;
}

} // namespace modMsgBox
