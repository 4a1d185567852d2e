// The class of the main window's shared common-dialog object dlgOpenDialog: one object for the colour dialog and the
// open and save file dialogs, whose title, colour, flags and file name persist between uses.
#pragma once

#include "Dialogs.h"

class CommonDialog {
public:
    // Colour flags: open with Color preselected; open with the custom-colour area expanded.
    static constexpr int cdlCCRGBInit = 1;
    static constexpr int cdlCCFullOpen = 2;

    explicit CommonDialog(Dialogs& dialogs) : dialogs_(&dialogs) {}

    QString DialogTitle;
    QString Filter;
    QString FileName; // offered again next time; callers clear it once a file was opened
    QColor Color = Qt::black;
    int Flags = 0; // colour-dialog flags only: the file dialogs never see them

    // Each returns empty when the user cancels, leaving every setting as it was.
    std::optional<QColor> ShowColor(QWidget* parent);
    QString ShowOpen(QWidget* parent);
    QString ShowSave(QWidget* parent);

    Dialogs& Use() const { return *dialogs_; }

private:
    Dialogs* dialogs_;
};
