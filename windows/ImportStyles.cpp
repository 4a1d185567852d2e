/*
 * Carries out the Import command. A file, chosen in the dialog or already named, is refused if it
 * is a directory or special file, then read whole up to a size limit and scanned for scrollbar
 * rules. One rule, picked by the caller's chooser when there are several, becomes the design. Each
 * failure is told through the dialog's message box and leaves the design untouched.
 */
#include "ImportStyles.h"

#include "CommonDialog.h"
#include "quillmere/filekinds.h"

#include <QFileInfo>
#include <filesystem>

namespace ImportStyles {

using quillmere::modModified::DesignChanged;

namespace {
// Larger files are no pages anyone wrote by hand; reading them whole would only eat memory.
constexpr std::uintmax_t kLargest = 512u << 20;

void Tell(QWidget* parent, CommonDialog& dialog, QMessageBox::Icon icon, const QString& text) {
    dialog.Use().Message(parent, icon, QStringLiteral("Quillmere"), text, QMessageBox::Ok);
}

// The whole file, or the reason it cannot be read.
QString ReadWhole(const std::string& path, std::string& content) {
    std::error_code error;
    // The size is asked first, so a missing or unreadable file gives the file system's message as
    // the fault.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return QString::fromLocal8Bit(error.message().c_str());
    // kLargest is 512 << 20 bytes, so shifting it back by 20 shows 512 MB in the message.
    if (size > kLargest)
        return QStringLiteral("it is larger than %1 MB").arg(kLargest >> 20);
    const quillmere::FileResult read =
        quillmere::ReadFilePrefix(path, static_cast<std::size_t>(size), content);
    // An empty error means the read succeeded, which is how ImportFile tells success from failure.
    return QString::fromStdString(read.error);
}
} // namespace

QString Filter() {
    return QStringLiteral("Style Sheets and Pages (") +
           QString::fromStdString(quillmere::ReadablePatterns()) +
           QStringLiteral(");;Style Sheets (*.css *.scss *.less);;All Files (*)");
}

bool IsStyleSheetOrPage(const QString& name) {
    const QString file = QFileInfo(name).fileName();
    // Each comma-separated extension is matched case-insensitively as a suffix after a dot: for
    // css, Theme.CSS matches but a file named just css does not.
    for (const QString& extension :
         QString::fromStdString(quillmere::ReadableExtensions()).split(QLatin1Char(',')))
        if (file.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
            return true;
    return false;
}

bool Import(QWidget* parent, CommonDialog& dialog, quillmere::ScrollbarDesign& design,
            const RuleChooser& choose) {
    dialog.DialogTitle = QString::fromLatin1(kTitle);
    dialog.Filter = Filter();
    const QString name = dialog.ShowOpen(parent);
    if (name.isEmpty())
        return false;
    return ImportFile(parent, dialog, design, name, choose);
}

bool ImportFile(QWidget* parent, CommonDialog& dialog, quillmere::ScrollbarDesign& design,
                const QString& name, const RuleChooser& choose) {
    const std::string path = name.toStdString();
    // A pipe or a device is refused before anything opens it, as Load refuses it.
    if (const quillmere::FileKind kind = quillmere::KindOfFile(path);
        kind == quillmere::FileKind::Directory || kind == quillmere::FileKind::Other) {
        Tell(parent, dialog, QMessageBox::Warning,
             QStringLiteral("Cannot import \"%1\": it is not a regular file.").arg(name));
        return false;
    }
    std::string content;
    if (const QString fault = ReadWhole(path, content); !fault.isEmpty()) {
        Tell(parent, dialog, QMessageBox::Warning,
             QStringLiteral("Cannot import \"%1\": %2").arg(name, fault));
        return false;
    }
    dialog.FileName.clear();

    const std::vector<quillmere::ScrollbarRule> rules =
        quillmere::ReadScrollbarRules(content, path);
    if (rules.empty()) {
        Tell(parent, dialog, QMessageBox::Information,
             QStringLiteral("The file \"%1\" sets no scrollbar colours.")
                 .arg(QFileInfo(name).fileName()));
        return false;
    }
    // A single rule is taken without asking. Any index outside 0..size-1 from the chooser, such as
    // -1, cancels the import.
    const int chosen = rules.size() == 1 ? 0 : choose(parent, rules);
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= rules.size())
        return false;
    const quillmere::ScrollbarDesign before = design;
    // The current design is the base for the rule. Comparing against the copy keeps an import of
    // identical colours from marking the design changed.
    design = quillmere::DesignFromRule(rules[static_cast<std::size_t>(chosen)], design);
    const bool altered = design != before;
    if (altered)
        DesignChanged = true;
    return altered;
}

} // namespace ImportStyles
