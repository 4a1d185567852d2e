// modShellExecute: opening a document or a web address through the desktop.
#pragma once

#include <QString>
#include <QStringList>

namespace modShellExecute {

// What the desktop offers for opening things; the program uses the real one, tests a fake.
class Desktop {
public:
    virtual ~Desktop() = default;
    // True when the desktop names an application for this file or address.
    virtual bool HasApplicationFor(const QString& target) = 0;
    // Hands the target to that application; the result is not waited for.
    virtual bool Open(const QString& target) = 0;
    // Tells the user no application is associated ("Couldn't load the default application").
    virtual void ShowNoApplication() = 0;
    // Lets the user pick a program for the file; empty when the user cancels.
    virtual QString ChooseApplication(const QString& target) = 0;
    // Starts a program with an argument list, never through a shell.
    virtual bool Start(const QString& program, const QStringList& arguments,
                       const QString& directory) = 0;
};

// The desktop in use; a test may put its own in place (nullptr restores the real one).
Desktop& CurrentDesktop();
void SetDesktop(Desktop* desktop);

// Opens the file or address with the application the desktop associates with it. A relative
// file is taken from the directory. When no application is associated, the user is told so and
// may choose one. The verb and show mode are those of an "open" in a normal window; the
// parameters are passed to a chosen application after the file.
void ShellOpenDocument(const QString& verb, const QString& file, const QString& parameters,
                       const QString& directory, int show);

} // namespace modShellExecute
