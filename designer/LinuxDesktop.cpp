#include "LinuxDesktop.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>

namespace modShellExecute {

namespace {
// The exit statuses xdg-open documents, as the reason the user reads. Its error output is left
// to the program's own: the application it starts inherits it, and a pipe of ours would break
// under that application once the opener is gone.
QString OpenerFailure(int exitCode) {
    switch (exitCode) {
    case 1:
        return QStringLiteral("xdg-open did not understand the request");
    case 2:
        return QStringLiteral("the file does not exist");
    case 4:
        return QStringLiteral("the application failed to open it");
    case 5:
        return QStringLiteral("there is no permission to read the file");
    default:
        return QStringLiteral("xdg-open failed with exit code %1").arg(exitCode);
    }
}
} // namespace

// The opener may run as long as the application it starts (some do), so it is never waited for;
// it has no parent either, so that closing the program does not kill what the user opened.
void LinuxDesktop::Open(const QString& target, OpenDone done) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        done(OpenOutcome::Failed,
             QStringLiteral("xdg-open, which opens files with the desktop's applications, is not "
                            "installed"));
        return;
    }
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({target});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, done](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return; // a crash is reported by finished
                         const QString reason = QStringLiteral("xdg-open could not be started: ") +
                                                process->errorString();
                         process->deleteLater();
                         done(OpenOutcome::Failed, reason);
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, done](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit)
                             done(OpenOutcome::Failed,
                                  QStringLiteral("xdg-open stopped unexpectedly"));
                         else if (exitCode == 0)
                             done(OpenOutcome::Opened, {});
                         else if (exitCode == kNoMethodExitCode)
                             done(OpenOutcome::NoApplication, {});
                         else
                             done(OpenOutcome::Failed, OpenerFailure(exitCode));
                     });
    process->start();
}

void LinuxDesktop::ShowNoApplication() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quillmere"),
                    QStringLiteral("Couldn't load the default application"), QMessageBox::Ok);
    box.exec();
}

void LinuxDesktop::ShowFailure(const QString& target, const QString& reason) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmere"),
                    QStringLiteral("Cannot open \"%1\": %2.").arg(target, reason), QMessageBox::Ok);
    box.exec();
}

QString LinuxDesktop::ChooseApplication(const QString& target) {
    const QString title = QStringLiteral("Open With - ") + QFileInfo(target).fileName();
    return QFileDialog::getOpenFileName(nullptr, title, QStringLiteral("/usr/bin"));
}

QString LinuxDesktop::Start(const QString& program, const QStringList& arguments,
                            const QString& directory) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(directory);
    process.setStandardInputFile(QProcess::nullDevice());
    if (process.startDetached())
        return {};
    return QStringLiteral("%1 could not be started: %2").arg(program, process.errorString());
}

} // namespace modShellExecute
