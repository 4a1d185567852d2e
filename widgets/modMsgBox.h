// The program's own message box: a message, one of four pictures and one of six button sets,
// shown modally; the pressed button's code is left in LastMsgResult.
#pragma once

#include <QObject>
#include <QString>
#include <array>

// Which buttons the box shows, from left to right.
enum class MsgButtonSet : int {
    OkOnly = 0,           // "&OK"
    OkCancel = 1,         // "&OK" "&Cancel"
    YesNo = 2,            // "&Yes" "&No"
    YesNoCancel = 3,      // "&Yes" "&No" "&Cancel"
    RetryCancel = 4,      // "&Retry" "&Cancel"
    RetryIgnoreAbort = 5, // "&Retry" "&Ignore" "&Abort"
};

enum class MsgIcon : int {
    RedExclamation = 0,
    YellowBlock = 1,
    YellowBlockAlt = 2, // the same picture as YellowBlock
    BlueInfo = 3,
    NoIcon = 4,
};

// The code stored for the pressed button, chosen by its caption.
enum class MsgResult : short {
    Ok = 0,
    Yes = 1,
    No = 2,
    Cancel = 3,
    Retry = 4,
    Ignore = 5,
    Abort = 6,
    Other = 7,
};

// The notices of the message box: Opened when its window has been created, Closed when one of
// its buttons has been pressed, before the window goes.
class MsgBoxNotifier : public QObject {
    Q_OBJECT
signals:
    void Opened();
    void Closed();
};

namespace modMsgBox {

// 0 until the first button of a message box is pressed; then the code of the last one pressed.
extern short LastMsgResult;

// The heading of the coming message. Creates the window if there is none yet, so the heading
// belongs to the next ShowMsgBox; a new window always starts without one.
void SetHeading(const QString& text);

// Shows the message modally and returns when the window has closed.
void ShowMsgBox(const QString& message, MsgButtonSet style, MsgIcon icon);

MsgBoxNotifier* Notifier();

// The captions of a button set, left to right; an empty caption is a hidden button.
std::array<QString, 3> CaptionsOf(MsgButtonSet style);

// Exact, case-sensitive: any caption not in the table gives Other.
MsgResult ResultOfCaption(const QString& caption);

} // namespace modMsgBox
