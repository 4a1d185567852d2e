// modShellExecute: opening a document or a web address through the desktop.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace modShellExecute {

// What became of handing a target to the desktop.
enum class OpenOutcome {
    Opened,        // the desktop's opener took it
    NoApplication, // the desktop has no application for this kind of file
    Failed,        // the opener is missing or failed; the reason says why
};

// What the desktop offers for opening things; the program uses the real one, tests a fake.
class Desktop {
public:
    using OpenDone = std::function<void(OpenOutcome outcome, const QString& reason)>;

    virtual ~Desktop() = default;
    // Hands the target to the desktop's opener and returns at once; done is called later, on
    // the user-interface thread, with the outcome.
    virtual void Open(const QString& target, OpenDone done) = 0;
    // Tells the user no application is associated ("Couldn't load the default application").
    virtual void ShowNoApplication() = 0;
    // Tells the user the target could not be opened, and why.
    virtual void ShowFailure(const QString& target, const QString& reason) = 0;
    // Lets the user pick a program for the file; empty when the user cancels.
    virtual QString ChooseApplication(const QString& target) = 0;
    // Starts a program with an argument list, never through a shell; empty on success, else
    // the reason it could not be started.
    virtual QString Start(const QString& program, const QStringList& arguments,
                          const QString& directory) = 0;
};

// The desktop in use; a test may put its own in place (nullptr restores the real one).
Desktop& CurrentDesktop();
void SetDesktop(Desktop* desktop);

// The file or address as it is handed to another program: a web or file: address as it is, a
// file name (with "\" read as "/") made absolute against the directory, or against the
// program's working directory when none is given.
QString ResolveTarget(const QString& file, const QString& directory);

// Opens the file or address with the application the desktop associates with it, without
// waiting for the desktop's answer. When no application is associated, the user is told so and
// may choose one; any other failure is reported with its reason. The verb and show mode are
// those of an "open" in a normal window; the parameters are passed to a chosen application
// after the file.
void ShellOpenDocument(const QString& verb, const QString& file, const QString& parameters,
                       const QString& directory, int show);

} // namespace modShellExecute
