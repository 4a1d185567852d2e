#include "DesignFiles.h"

#include "CommonDialog.h"

namespace DesignFiles {

using quillmere::DesignReadStatus;
using quillmere::modModified::DesignChanged;

namespace {
QMessageBox::StandardButton Tell(QWidget* parent, CommonDialog& dialog, QMessageBox::Icon icon,
                                 const QString& text, QMessageBox::StandardButtons buttons) {
    return dialog.Use().Message(parent, icon, QStringLiteral("Quillmere"), text, buttons);
}
} // namespace

void Save(QWidget* parent, CommonDialog& dialog, const quillmere::ScrollbarDesign& design) {
    dialog.DialogTitle = QStringLiteral("Save Scrollbar Design");
    dialog.Filter = QString::fromLatin1(kFilter);
    const QString name = dialog.ShowSave(parent);
    if (name.isEmpty())
        return;
    const std::string path = name.toStdString();
    if (quillmere::FileExists(path) &&
        Tell(parent, dialog, QMessageBox::Warning,
             QStringLiteral("The file already exists. Would you like to replace it?"),
             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;

    const quillmere::FileResult written =
        quillmere::WriteFileReplacing(path, quillmere::WriteDesignFile(design));
    if (!written) {
        // Nothing was saved: the design still counts as changed, so closing still asks.
        Tell(parent, dialog, QMessageBox::Warning,
             QStringLiteral("The scrollbar design could not be saved.\n\n%1")
                 .arg(QString::fromStdString(written.error)),
             QMessageBox::Ok);
        return;
    }
    dialog.FileName.clear();
    DesignChanged = false;
}

bool Load(QWidget* parent, CommonDialog& dialog, quillmere::ScrollbarDesign& design) {
    dialog.DialogTitle = QStringLiteral("Select a file to open");
    dialog.Filter = QString::fromLatin1(kFilter);
    const QString name = dialog.ShowOpen(parent);
    if (name.isEmpty())
        return false;
    return LoadFile(parent, dialog, design, name);
}

bool LoadFile(QWidget* parent, CommonDialog& dialog, quillmere::ScrollbarDesign& design,
              const QString& name) {
    const std::string path = name.toStdString();
    // A pipe or a device is refused before anything opens it: opening a pipe for reading waits
    // for a writer, and the window would freeze until one came.
    if (const quillmere::FileKind kind = quillmere::KindOfFile(path);
        kind == quillmere::FileKind::Directory || kind == quillmere::FileKind::Other) {
        Tell(parent, dialog, QMessageBox::Warning,
             QStringLiteral("Cannot load \"%1\": it is not a regular file.").arg(name),
             QMessageBox::Ok);
        return false;
    }
    std::string content;
    // The reader needs no more than the longer layout; a huge file is never read whole.
    if (!quillmere::ReadFilePrefix(path, quillmere::kDesignFileReadLimit, content))
        return false;
    dialog.FileName.clear();

    const quillmere::ScrollbarDesign before = design;
    const quillmere::DesignReadResult read = quillmere::ReadDesignFile(content, design);
    const bool altered = design != before;
    switch (read.status) {
    case DesignReadStatus::Complete:
        DesignChanged = false;
        break;
    case DesignReadStatus::NotDesignFile:
        Tell(parent, dialog, QMessageBox::Warning,
             QStringLiteral("The file is not a valid Quillmere file"), QMessageBox::Ok);
        break;
    case DesignReadStatus::Empty:
        break;
    case DesignReadStatus::EndedEarly:
    case DesignReadStatus::BadColorField:
        // Part of the file was applied: what the user has now is no longer what any file holds.
        if (altered)
            DesignChanged = true;
        break;
    }
    return altered;
}

} // namespace DesignFiles
