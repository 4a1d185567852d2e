#include "PreviewCommands.h"

#include "Dialogs.h"
#include "frmPreview.h"
#include "modMsgBox.h"
#include "quillmere/modern.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace PreviewCommands {

namespace {
constexpr auto kPicture = "/Preview/handanim.gif";

// The user's runtime directory when the session has a usable one, else a private temporary
// folder kept for the rest of the run (a browser started for the page may still read it).
QString PrivateBase() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QFileInfo info(runtime);
    if (!runtime.isEmpty() && info.isAbsolute() && info.isDir() && info.isWritable())
        return runtime + QStringLiteral("/quillmere");
    static QTemporaryDir temporary(QDir::tempPath() + QStringLiteral("/quillmere-XXXXXX"));
    return temporary.isValid() ? temporary.path() : QString();
}

// The page shows the picture by a relative name, so a page written elsewhere needs its copy.
void CopyPicture(const QString& programDirectory, const QString& base) {
    const QString source = programDirectory + QLatin1String(kPicture);
    const QString target = base + QLatin1String(kPicture);
    const QFileInfo from(source), to(target);
    if (!from.isFile() || (to.isFile() && to.size() == from.size()))
        return;
    QFile::remove(target);
    QFile::copy(source, target);
}
} // namespace

namespace {
QStringList g_systemFolders = {QStringLiteral("/usr")};
}

bool OwnedByPackageManager(const QString& programDirectory) {
    const QFileInfo info(programDirectory);
    const QString path =
        info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    for (const QString& system : g_systemFolders) {
        const QString local = system + QStringLiteral("/local");
        const auto under = [&path](const QString& folder) {
            return path == folder || path.startsWith(folder + QLatin1Char('/'));
        };
        if (under(system) && !under(local))
            return true;
    }
    return false;
}

void SetSystemFolders(const QStringList& folders) {
    g_systemFolders = folders.isEmpty() ? QStringList{QStringLiteral("/usr")} : folders;
}

QString PageDirectory(const QString& programDirectory) {
    const QFileInfo folder(programDirectory + QStringLiteral("/Preview"));
    // A missing folder is not mended: writing the page reports it like any other failure.
    if (!folder.isDir() || (folder.isWritable() && !OwnedByPackageManager(programDirectory)))
        return programDirectory;
    const QString base = PrivateBase();
    if (base.isEmpty() || !QDir().mkpath(base + QStringLiteral("/Preview")))
        return programDirectory;
    CopyPicture(programDirectory, base);
    return base;
}

std::optional<QString> WritePage(QWidget* owner, Dialogs& dialogs,
                                 const quillmere::ScrollbarDesign& design,
                                 const QString& programDirectory) {
    const QString base = PageDirectory(programDirectory);
    const quillmere::FileResult written = quillmere::WritePreviewPage(design, base.toStdString());
    if (written)
        return base;
    dialogs.Message(owner, QMessageBox::Warning, QStringLiteral("Quillmere"),
                    QStringLiteral("The preview page could not be written.\n\n%1")
                        .arg(QString::fromStdString(written.error)),
                    QMessageBox::Ok);
    return std::nullopt;
}

void PreviewWindow(QWidget* owner, Dialogs& dialogs, const quillmere::ScrollbarDesign& design,
                   const QString& programDirectory) {
    const auto base = WritePage(owner, dialogs, design, programDirectory);
    if (!base)
        return;
    // The page keeps the rule the design describes; the view adds the rules today's engine
    // reads, so the window shows the design's colours.
    frmPreview::ShowPreview(owner,
                            QString::fromStdString(quillmere::PreviewPagePath(base->toStdString())),
                            QString::fromStdString(quillmere::GenerateModernCSSCode(design)));
}

void PreviewInDefaultBrowser(QWidget* owner, Dialogs& dialogs,
                             const quillmere::ScrollbarDesign& design,
                             const QString& programDirectory, const ShellOpen& open) {
    if (const auto base = WritePage(owner, dialogs, design, programDirectory))
        open(QStringLiteral("OPEN"), QLatin1String(kShellDocument), *base);
}

void PreviewInInternetExplorer(QWidget* owner, Dialogs& dialogs,
                               const quillmere::ScrollbarDesign& design,
                               const QString& programDirectory, const ShellOpen& open) {
    const auto base = WritePage(owner, dialogs, design, programDirectory);
    if (!base)
        return;
    if (!quillmere::FileExists(kInternetExplorer)) {
        modMsgBox::ShowMsgBox(QLatin1String(kNoInternetExplorer), MsgButtonSet::OkOnly,
                              MsgIcon::RedExclamation);
        return;
    }
    open(QStringLiteral("Open"), QLatin1String(kShellDocument), *base);
}

} // namespace PreviewCommands
