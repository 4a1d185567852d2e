#include "modShellExecute.h"

#include "LinuxDesktop.h"

#include <QDir>
#include <QUrl>

namespace modShellExecute {

namespace {
Desktop* g_override = nullptr;

// A web address stays as it is; a file name is made absolute against the working directory.
QString ResolveTarget(const QString& file, const QString& directory) {
    const QUrl url(file);
    if (url.isValid() && url.scheme().size() > 1 && !url.isLocalFile())
        return file;
    QString path = file;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(path) && !directory.isEmpty())
        path = QDir(directory).filePath(path);
    return QDir::cleanPath(path);
}
} // namespace

Desktop& CurrentDesktop() {
    static LinuxDesktop real;
    return g_override ? *g_override : real;
}

void SetDesktop(Desktop* desktop) {
    g_override = desktop;
}

void ShellOpenDocument(const QString& verb, const QString& file, const QString& parameters,
                       const QString& directory, int show) {
    Q_UNUSED(verb); // every caller asks for "open", the one verb a Linux desktop has
    Q_UNUSED(show); // the desktop decides how the application's window appears
    Desktop& desktop = CurrentDesktop();
    const QString target = ResolveTarget(file, directory);
    if (desktop.HasApplicationFor(target)) {
        desktop.Open(target);
        return;
    }
    desktop.ShowNoApplication();
    const QString program = desktop.ChooseApplication(target);
    if (program.isEmpty())
        return;
    QStringList arguments{target};
    if (!parameters.isEmpty())
        arguments << parameters;
    desktop.Start(program, arguments, directory);
}

} // namespace modShellExecute
