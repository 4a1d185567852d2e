/*
 * Opens a file or web address through a Desktop object. ShellOpenDocument resolves the target,
 * hands it to the current desktop's Open and returns at once; a callback acts on the outcome
 * later. When no application is associated, the user is told and may choose one, which is then
 * started with the target; other failures are reported with their reason. Tests put their own
 * desktop in place through SetDesktop.
 */
#include "modShellExecute.h"

#include "LinuxDesktop.h"

#include <QDir>
#include <QUrl>

namespace modShellExecute {

namespace {
Desktop* g_override = nullptr;

void OfferAnotherApplication(Desktop& desktop, const QString& target, const QString& parameters,
                             const QString& directory) {
    desktop.ShowNoApplication();
    const QString program = desktop.ChooseApplication(target);
    if (program.isEmpty())
        return;
    // The parameters are added as one argument after the target and are not split at spaces.
    QStringList arguments{target};
    if (!parameters.isEmpty())
        arguments << parameters;
    const QString failure = desktop.Start(program, arguments, directory);
    if (!failure.isEmpty())
        desktop.ShowFailure(target, failure);
}
} // namespace

Desktop& CurrentDesktop() {
    // Built on the first call even when an override is set; the override is never deleted here.
    static LinuxDesktop real;
    return g_override ? *g_override : real;
}

void SetDesktop(Desktop* desktop) {
    g_override = desktop;
}

QString ResolveTarget(const QString& file, const QString& directory) {
    const QUrl url(file);
    // A one-letter "scheme" is a drive letter, not an address.
    if (url.isValid() && url.scheme().size() > 1)
        return file;
    QString path = file;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(path))
        path = (directory.isEmpty() ? QDir::current() : QDir(directory)).absoluteFilePath(path);
    return QDir::cleanPath(path);
}

void ShellOpenDocument(const QString& verb, const QString& file, const QString& parameters,
                       const QString& directory, int show) {
    Q_UNUSED(verb); // every caller asks for "open", the one verb a Linux desktop has
    Q_UNUSED(show); // the desktop decides how the application's window appears
    const QString target = ResolveTarget(file, directory);
    CurrentDesktop().Open(
        target, [target, parameters, directory](OpenOutcome outcome, const QString& reason) {
            Desktop& desktop = CurrentDesktop();
            switch (outcome) {
            case OpenOutcome::Opened:
                break;
            case OpenOutcome::NoApplication:
                OfferAnotherApplication(desktop, target, parameters, directory);
                break;
            case OpenOutcome::Failed:
                desktop.ShowFailure(target, reason);
                break;
            }
        });
}

} // namespace modShellExecute
