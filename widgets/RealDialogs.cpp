/*
 * Implements Dialogs with Qt's own dialogs, through one instance created on first use. The colour
 * dialog is built as an object so that options and the plain form can be applied before exec. The
 * file and message dialogs pass their arguments straight to Qt.
 */
#include "ColorDialogForm.h"
#include "Dialogs.h"

#include <QColorDialog>
#include <QFileDialog>

namespace {
class QtDialogs final : public Dialogs {
public:
    std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial, bool preselect,
                                      bool expanded) override {
        // Qt's own dialog, so preselection and the custom area behave alike on every desktop.
        QColorDialog dialog(parent);
        // MakePlain looks for the child widgets of Qt's own dialog, which only this option
        // guarantees.
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (preselect)
            dialog.setCurrentColor(initial);
        // A nullptr from MakePlain needs no handling: the dialog is then shown whole.
        if (!expanded)
            ColorDialogForm::MakePlain(dialog);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedColor();
    }

    QString OpenFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& name) override {
        return QFileDialog::getOpenFileName(parent, title, name, filter);
    }

    QString SaveFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& name) override {
        // DontConfirmOverwrite keeps the contract that the save dialog asks no question about an
        // existing file.
        return QFileDialog::getSaveFileName(parent, title, name, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }

    QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons) override {
        QMessageBox box(icon, title, text, buttons, parent);
        // exec returns the clicked standard button as an int.
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }
};
} // namespace

Dialogs& RealDialogs() {
    static QtDialogs dialogs;
    return dialogs;
}
