/*
 * Shows the colour, open and save dialogs through dialogs_, passing in the current Color or
 * FileName. The answer is stored back only when one comes, so a cancelled or empty result keeps
 * the last value.
 */
#include "dlgOpenDialog.h"

std::optional<QColor> dlgOpenDialog::ShowColor(QWidget* parent) {
    const auto chosen = dialogs_->ChooseColor(parent, Color, (Flags & cdlCCRGBInit) != 0,
                                              (Flags & cdlCCFullOpen) != 0);
    if (chosen)
        Color = *chosen;
    return chosen;
}

QString dlgOpenDialog::ShowOpen(QWidget* parent) {
    const QString name = dialogs_->OpenFileName(parent, DialogTitle, Filter, FileName);
    if (!name.isEmpty())
        FileName = name;
    return name;
}

QString dlgOpenDialog::ShowSave(QWidget* parent) {
    const QString name = dialogs_->SaveFileName(parent, DialogTitle, Filter, FileName);
    if (!name.isEmpty())
        FileName = name;
    return name;
}
