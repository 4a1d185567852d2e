#include "WindowLook.h"

#include <QApplication>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace WindowLook {

void InstallFontSubstitutes() {
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                              QStringLiteral("Nimbus Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                                QStringLiteral("Nimbus Roman")});
}

QFont DialogFont(double pointSize, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void SetWindowBackground(QWidget* window) {
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, kWindowBackground);
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    window->setFont(DialogFont());
}

void SetTextBoxBackground(QWidget* box) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, kTextBoxBackground);
    box->setPalette(pal);
}

void SetHighlightText(QWidget* label) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Highlight));
    label->setPalette(pal);
}

} // namespace WindowLook
