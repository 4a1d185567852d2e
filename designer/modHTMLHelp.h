// modHTMLHelp: opening the help file on its contents, its index or its search page.
#pragma once

#include <QString>

class QWidget;
class frmHelp;

namespace modHTMLHelp {

// The help file: the program's directory followed by "/System/qmx.qch".
QString HelpFile();

// Each opens the help window, once per run, on its page and returns at once. The window
// belongs to the owner and closes with it.
void ShowHelpContents(QWidget* owner);
void ShowHelpIndex(QWidget* owner);
void ShowHelpSearch(QWidget* owner);

// The help window while it exists, else nullptr.
frmHelp* HelpWindow();

} // namespace modHTMLHelp
