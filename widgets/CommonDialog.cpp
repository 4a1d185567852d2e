/*
 * Each Show call hands the stored settings to the Dialogs interface and writes the answer back
 * only when one came, so a cancel changes nothing.
 */
#include "CommonDialog.h"

std::optional<QColor> CommonDialog::ShowColor(QWidget* parent) {
    // The two flag bits become the preselect and expanded switches.
    const auto chosen = dialogs_->ChooseColor(parent, Color, (Flags & cdlCCRGBInit) != 0,
                                              (Flags & cdlCCFullOpen) != 0);
    if (chosen)
        Color = *chosen;
    return chosen;
}

QString CommonDialog::ShowOpen(QWidget* parent) {
    const QString name = dialogs_->OpenFileName(parent, DialogTitle, Filter, FileName);
    if (!name.isEmpty())
        FileName = name;
    return name;
}

QString CommonDialog::ShowSave(QWidget* parent) {
    const QString name = dialogs_->SaveFileName(parent, DialogTitle, Filter, FileName);
    if (!name.isEmpty())
        FileName = name;
    return name;
}
