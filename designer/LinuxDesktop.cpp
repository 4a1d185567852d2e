#include "LinuxDesktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace modShellExecute {

namespace {
QUrl TargetUrl(const QString& target) {
    const QUrl url(target);
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(target);
}
} // namespace

QString LinuxDesktop::AssociationKey(const QString& target) {
    const QUrl url = TargetUrl(target);
    if (!url.isLocalFile())
        return QStringLiteral("x-scheme-handler/") + url.scheme().toLower();
    return QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name();
}

bool LinuxDesktop::HasApplicationFor(const QString& target) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    QProcess query;
    query.start(xdgMime,
                {QStringLiteral("query"), QStringLiteral("default"), AssociationKey(target)});
    if (!query.waitForFinished(5000) || query.exitCode() != 0)
        return false;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

bool LinuxDesktop::Open(const QString& target) {
    return QDesktopServices::openUrl(TargetUrl(target));
}

void LinuxDesktop::ShowNoApplication() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quillmere"),
                    QStringLiteral("Couldn't load the default application"), QMessageBox::Ok);
    box.exec();
}

QString LinuxDesktop::ChooseApplication(const QString& target) {
    const QString title = QStringLiteral("Open With - ") + QFileInfo(target).fileName();
    return QFileDialog::getOpenFileName(nullptr, title, QStringLiteral("/usr/bin"));
}

bool LinuxDesktop::Start(const QString& program, const QStringList& arguments,
                         const QString& directory) {
    return QProcess::startDetached(program, arguments, directory);
}

} // namespace modShellExecute
