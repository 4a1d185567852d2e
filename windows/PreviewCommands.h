// The three preview commands: each writes the preview page from the design as it is now, then
// shows it in the preview window, in the default browser, or (where it exists) Internet Explorer.
#pragma once

#include "quillmere/core.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Dialogs;
class QWidget;

namespace PreviewCommands {

// The page as the shell is given it, relative to the folder that holds "Preview".
inline constexpr const char* kShellDocument = "./Preview/qmx_preview.htm";
inline constexpr const char* kInternetExplorer =
    "c:\\Program Files\\Internet Explorer\\IEXPLORE.EXE";
inline constexpr const char* kNoInternetExplorer =
    "The file does Not exist, check path in settings";

// True for a program directory that the package manager owns: one under /usr but not under
// /usr/local, the local administrator's (the file-system hierarchy gives /usr to the
// distribution). Even root never writes there: removing the package would leave the page, and
// the folder, behind.
bool OwnedByPackageManager(const QString& programDirectory);
// Tests put their own folder in /usr's place; an empty list puts /usr back.
void SetSystemFolders(const QStringList& folders);

// The folder whose "Preview" receives the page: the program directory, or, when its Preview
// folder exists but cannot be written (a system-wide install run by an ordinary user) or the
// package manager owns it, a private folder under the user's runtime directory that also gets a
// copy of the picture.
QString PageDirectory(const QString& programDirectory);

// Writes the page; returns the folder that holds its "Preview", or nothing after telling the
// user which path could not be written and why.
std::optional<QString> WritePage(QWidget* owner, Dialogs& dialogs,
                                 const quillmere::ScrollbarDesign& design,
                                 const QString& programDirectory);

// The desktop's open operation: a verb, a document relative to the working directory, and that
// directory.
using ShellOpen =
    std::function<void(const QString& verb, const QString& document, const QString& directory)>;

void PreviewWindow(QWidget* owner, Dialogs& dialogs, const quillmere::ScrollbarDesign& design,
                   const QString& programDirectory);
void PreviewInDefaultBrowser(QWidget* owner, Dialogs& dialogs,
                             const quillmere::ScrollbarDesign& design,
                             const QString& programDirectory, const ShellOpen& open);
void PreviewInInternetExplorer(QWidget* owner, Dialogs& dialogs,
                               const quillmere::ScrollbarDesign& design,
                               const QString& programDirectory, const ShellOpen& open);

} // namespace PreviewCommands
