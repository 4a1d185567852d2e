/*
 * Hides the colour-definition area of Qt's colour dialog and adds a button that brings it back.
 * The picker, luminance bar and value boxes are found by their private class names, and the add
 * button by its translated label. The new button goes into the box layout that holds the add
 * button, and then those four widgets are hidden. If any lookup fails, nothing is changed and
 * nullptr is returned.
 */
#include "ColorDialogForm.h"

#include <QColorDialog>
#include <QLayout>
#include <QPushButton>
#include <vector>

namespace ColorDialogForm {

namespace {
// The dialog's private widgets are found by class name: there is no other handle on them.
QWidget* ChildOfClass(QColorDialog& dialog, const char* className) {
    // Only direct children are searched, and the first exact class-name match is returned.
    for (QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (qstrcmp(w->metaObject()->className(), className) == 0)
            return w;
    return nullptr;
}

QPushButton* AddToCustomButton(QColorDialog& dialog) {
    // The label must equal Qt's own translated string in the current language, or nullptr results.
    for (QPushButton* b : dialog.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (b->text() == QColorDialog::tr("&Add to Custom Colors"))
            return b;
    return nullptr;
}

// Searches nested layouts depth-first; a layout that holds the widget but is not a box layout
// yields nullptr there, and the search goes on.
QBoxLayout* LayoutHolding(QLayout* layout, QWidget* widget) {
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* found = LayoutHolding(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}
} // namespace

QPushButton* MakePlain(QColorDialog& dialog) {
    std::vector<QWidget*> area = {ChildOfClass(dialog, "QColorPicker"),
                                  ChildOfClass(dialog, "QColorLuminancePicker"),
                                  ChildOfClass(dialog, "QColorShower"), AddToCustomButton(dialog)};
    // Every lookup is checked before anything is changed, so a failure leaves the dialog whole.
    for (QWidget* w : area)
        if (!w)
            return nullptr;
    QBoxLayout* column = LayoutHolding(dialog.layout(), area.back());
    if (!column)
        return nullptr;

    auto* define = new QPushButton(QColorDialog::tr("&Define Custom Colors >>"), &dialog);
    // The new button sits directly after the add button, in its column.
    column->insertWidget(column->indexOf(area.back()) + 1, define);
    for (QWidget* w : area)
        w->hide();
    // The lambda holds its own copy of the widget list. A click shows the widgets again, disables
    // the button and resizes the dialog to fit.
    QObject::connect(define, &QPushButton::clicked, &dialog, [area, define, &dialog] {
        for (QWidget* w : area)
            w->show();
        define->setEnabled(false);
        dialog.adjustSize();
    });
    dialog.adjustSize();
    return define;
}

} // namespace ColorDialogForm
